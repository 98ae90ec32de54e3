// The scheme files themselves: the program's record buffer and the file's
// own failures, around the codec.

#include "options/SchemeFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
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
        result.Error = SaveError(path, "it is a folder");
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
    if (IsFolder(path)) {
        failed.Error = LoadError(path, "it is a folder");
        return failed;
    }
    errno = 0;
    TFile file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        failed.Error = LoadError(path, SystemError(errno));
        return failed;
    }
    // One byte more than a record tells a longer file from one of 340.
    std::vector<std::uint8_t> bytes(v1::Size + 1);
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) {
        failed.Error = LoadError(path, SystemError(errno));
        return failed;
    }
    bytes.resize(read);
    TSchemeLoadResult result = DecodeScheme(bytes, SchemeRecordBuffer(), scheme);
    if (result.Layout == TSchemeLayout::slNone) result.Error = LoadError(path, result.Error);
    return result;
}

} // namespace options
