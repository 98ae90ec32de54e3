// The scheme files themselves: the program's record buffer and the file's
// own failures, around the codec.

#include "options/SchemeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace options {
namespace {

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

// Whether a name that exists is something other than a regular file (a
// pipe, a device, a socket), which a scheme is never read from or written to.
bool IsSpecialFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

// Writes all of `bytes`; false with errno set when it cannot.
bool WriteAll(int descriptor, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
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
    // Opened without blocking and looked at before anything is cut or
    // written: a pipe chosen by mistake must neither hang the window nor
    // take the scheme.
    constexpr mode_t NewFileMode = 0666; // less the user's umask
    int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, NewFileMode);
    if (descriptor < 0) {
        result.Error = SaveError(path, IsSpecialFile(path) ? NotAFileProblem : SystemError(errno));
        return result;
    }
    TDescriptor file(descriptor);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        result.Error = SaveError(path, NotAFileProblem);
        return result;
    }
    if (::ftruncate(file.Get(), 0) != 0 ||
        !WriteAll(file.Get(), reinterpret_cast<const std::uint8_t*>(record.data()),
                  record.size())) {
        result.Error = SaveError(path, SystemError(errno));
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
