// Program lookup on PATH and the kinds of target "open" tells apart.

#include "platform/shell/ProgramSearch.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

namespace fs = std::filesystem;

// The system's default search path, for a process started without PATH.
constexpr std::string_view DefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";
// A scheme of one letter would take a drive letter ("C:\...") for an address.
constexpr std::size_t ShortestScheme = 2;

enum class TFileKind { fkMissing, fkProgram, fkOther };

struct TExamined {
    TFileKind Kind;
    int Error = 0; // for fkMissing
};

TExamined Examine(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        // A missing file in a missing folder is a path that was not found.
        if (error == ENOENT) {
            const fs::path folder = fs::path(path).parent_path();
            std::error_code ignored;
            if (!folder.empty() && !fs::exists(folder, ignored))
                return {TFileKind::fkMissing, ENOTDIR};
        }
        return {TFileKind::fkMissing, error};
    }
    if (S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0) return {TFileKind::fkProgram};
    return {TFileKind::fkOther};
}

std::string_view SearchPath() {
    const char* path = std::getenv("PATH");
    return path ? std::string_view(path) : DefaultSearchPath;
}

TProgramLookup SearchOnPath(std::string_view name) {
    TProgramLookup result{{}, ENOENT};
    std::string_view folders = SearchPath();
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
        if (folder.empty()) continue;
        std::string candidate = std::string(folder) + "/" + std::string(name);
        const TExamined examined = Examine(candidate);
        if (examined.Kind == TFileKind::fkProgram) return {std::move(candidate), 0};
        // As exec-with-search: a file that may not run is remembered, and the
        // search goes on.
        if (examined.Kind == TFileKind::fkOther) result.Error = EACCES;
    }
    return result;
}

bool HasScheme(std::string_view file) {
    const std::size_t colon = file.find(':');
    if (colon == std::string_view::npos || colon < ShortestScheme) return false;
    if (!std::isalpha(static_cast<unsigned char>(file[0]))) return false;
    for (const char c : file.substr(0, colon))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

std::string Absolute(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

} // namespace

TProgramLookup FindProgram(std::string_view name) {
    if (name.empty()) return {{}, ENOENT};
    if (name.find('/') == std::string_view::npos) return SearchOnPath(name);
    std::string path(name);
    const TExamined examined = Examine(path);
    switch (examined.Kind) {
    case TFileKind::fkProgram:
        return {std::move(path), 0};
    case TFileKind::fkOther:
        return {{}, EACCES};
    case TFileKind::fkMissing:
        break;
    }
    return {{}, examined.Error};
}

TOpenTarget LocateOpenTarget(std::string_view file) {
    if (file.empty()) return {TOpenKind::otMissing, {}, ENOENT};
    const bool bareName = file.find('/') == std::string_view::npos;
    TProgramLookup onPath;
    if (bareName) {
        onPath = SearchOnPath(file);
        if (onPath.Error == 0) return {TOpenKind::otProgram, std::move(onPath.Path)};
    }
    const std::string path(file);
    const TExamined examined = Examine(path);
    switch (examined.Kind) {
    case TFileKind::fkProgram:
        return {TOpenKind::otProgram, path};
    case TFileKind::fkOther:
        return {TOpenKind::otDocument, Absolute(path)};
    case TFileKind::fkMissing:
        break;
    }
    if (HasScheme(file)) return {TOpenKind::otAddress, path};
    // A bare name reports why the search on PATH failed.
    return {TOpenKind::otMissing, {}, bareName ? onPath.Error : examined.Error};
}

} // namespace shell
