#pragma once
// The parts of a file name as the file dialogs hand it over.

#include <string>

namespace unOptions {

// The folder part with its trailing separator; empty for a bare name.
inline std::string FolderOf(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

// The name without its folder.
inline std::string FileNameOf(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

} // namespace unOptions
