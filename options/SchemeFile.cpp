// The scheme files themselves: the program's record buffer and the file's
// own failures, around the codec.

#include "options/SchemeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace options {
namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

std::string SystemError(int error) {
    return std::generic_category().message(error);
}

std::string LoadError(const std::string& path, const std::string& what) {
    return "Can't load the color scheme file '" + path + "': " + what;
}

std::string SaveError(const std::string& path, const std::string& what) {
    return "Can't save the color scheme file '" + path + "': " + what;
}

std::string ReplacedWarning(int replaced) {
    return "The scheme name holds " + std::to_string(replaced) +
           (replaced == 1 ? " character" : " characters") +
           " that a color scheme file cannot hold; saved as '?'.";
}

constexpr const char* FolderProblem = "it is a folder";
constexpr const char* NotAFileProblem = "it is not a regular file";

// Closed when it goes.
class TDescriptor {
public:
    explicit TDescriptor(int descriptor) : FDescriptor(descriptor) {}
    ~TDescriptor() {
        if (FDescriptor >= 0) ::close(FDescriptor);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FDescriptor; }

private:
    int FDescriptor;
};

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

TSchemeRecord& SchemeRecordBuffer() {
    static TSchemeRecord buffer{};
    return buffer;
}

TSchemeSaveResult SaveSchemeFile(const std::string& path, const window::TScheme& scheme) {
    TSchemeSaveResult result;
    if (IsFolder(path)) {
        result.Error = SaveError(path, FolderProblem);
        return result;
    }
    TSchemeRecord& record = SchemeRecordBuffer();
    result.Replaced = EncodeScheme(scheme, record);
    if (result.Replaced > 0) result.Warning = ReplacedWarning(result.Replaced);
    errno = 0;
    TFile file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        result.Error = SaveError(path, SystemError(errno));
        return result;
    }
    const bool written = std::fwrite(record.data(), 1, record.size(), file.get()) == record.size();
    const int writeError = errno;
    // Closing flushes: a full disk shows up here.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        result.Error = SaveError(path, SystemError(written ? errno : writeError));
        return result;
    }
    result.Written = true;
    return result;
}

TSchemeLoadResult LoadSchemeFile(const std::string& path, window::TScheme& scheme) {
    TSchemeLoadResult failed;
    // Opened without waiting, so a pipe or a device is told apart before any
    // read could block on it.
    errno = 0;
    const TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        failed.Error = LoadError(path, IsFolder(path) ? FolderProblem : SystemError(errno));
        return failed;
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        failed.Error = LoadError(path, SystemError(errno));
        return failed;
    }
    if (!S_ISREG(status.st_mode)) {
        failed.Error = LoadError(path, S_ISDIR(status.st_mode) ? FolderProblem : NotAFileProblem);
        return failed;
    }
    // One byte more than a record tells a longer file from one of 340.
    std::vector<std::uint8_t> bytes(v1::Size + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failed.Error = LoadError(path, SystemError(errno));
            return failed;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    TSchemeLoadResult result = DecodeScheme(bytes, SchemeRecordBuffer(), scheme);
    if (result.Layout == TSchemeLayout::slNone) result.Error = LoadError(path, result.Error);
    return result;
}

} // namespace options
