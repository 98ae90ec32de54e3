#include "Library.h"

#include <dlfcn.h>

#include <cctype>
#include <filesystem>
#include <system_error>

namespace keyboard {
namespace {

constexpr const char* WindowsSuffix = ".dll";
constexpr const char* PlatformPrefix = "lib";
constexpr const char* PlatformSuffix = ".so";
constexpr const char* ProgramLink = "/proc/self/exe";

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending) {
    if (text.size() < ending.size()) return false;
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const char c = text[text.size() - ending.size() + i];
        if (std::tolower(static_cast<unsigned char>(c)) != ending[i]) return false;
    }
    return true;
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink(ProgramLink, error);
    return error ? std::filesystem::path() : program.parent_path();
}

TLibraryHandle Open(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::string PlatformLibraryName(const std::string& fileName) {
    const std::string suffix = WindowsSuffix;
    if (!EndsWithIgnoringCase(fileName, suffix)) return fileName;
    const std::filesystem::path path(fileName.substr(0, fileName.size() - suffix.size()));
    const std::string name = PlatformPrefix + path.filename().string() + PlatformSuffix;
    return path.has_parent_path() ? (path.parent_path() / name).string() : name;
}

} // namespace

TLibraryHandle LoadLibrary(const std::string& fileName) {
    const std::string name = PlatformLibraryName(fileName);
    if (name.empty()) return nullptr;
    if (name.find('/') != std::string::npos) return Open(name);
    const std::filesystem::path folder = ProgramFolder();
    if (!folder.empty()) {
        std::error_code error;
        const std::filesystem::path beside = folder / name;
        if (std::filesystem::exists(beside, error))
            if (TLibraryHandle library = Open(beside.string())) return library;
    }
    return Open(name);
}

void* GetProcAddress(TLibraryHandle library, const char* name) {
    return library && name ? dlsym(library, name) : nullptr;
}

bool FreeLibrary(TLibraryHandle library) {
    return library && dlclose(library) == 0;
}

} // namespace keyboard
