#pragma once
// A whole text file as one string, for the install tests' logs and lists.

#include <fstream>
#include <sstream>
#include <string>

namespace install {

// Empty when the file is missing.
inline std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace install
