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

// A scheme's name as the file name a save offers: a separator would name
// another folder, so it becomes a dash; a name that is only dots offers none.
inline std::string OfferedFileNameOf(std::string name) {
    for (char& c : name)
        if (c == '/') c = '-';
    if (name.find_first_not_of('.') == std::string::npos) name.clear();
    return name;
}

} // namespace unOptions
