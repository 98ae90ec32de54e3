#include "Library.h"

#include <dlfcn.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <system_error>
#include <vector>

namespace loader {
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

// The folders the dynamic linker searches for the program itself (its
// run path, LD_LIBRARY_PATH, the system's), in its order. A bare name given
// to dlopen is searched with the path of the caller; under a sanitizer the
// caller is the sanitizer's runtime, which has no run path of its own.
std::vector<std::filesystem::path> ProgramSearchPath() {
    void* program = dlopen(nullptr, RTLD_NOW);
    std::vector<std::filesystem::path> folders;
    Dl_serinfo size{};
    if (program && dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
        auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
        *info = size;
        if (dlinfo(program, RTLD_DI_SERINFO, info) == 0)
            for (unsigned int at = 0; at < info->dls_cnt; ++at)
                folders.emplace_back(info->dls_serpath[at].dls_name);
    }
    if (program) dlclose(program);
    return folders;
}

// Why the last load failed: the first refusal of a file that was there,
// which says more than "not found" of the fallback after it.
thread_local std::string LoadError;

TLibraryHandle Open(const std::string& path) {
    TLibraryHandle library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library && LoadError.empty()) {
        const char* reason = dlerror();
        LoadError = reason ? reason : path + ": not loaded";
    }
    return library;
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
    LoadError.clear();
    const std::string name = PlatformLibraryName(fileName);
    if (name.empty()) {
        LoadError = "no library name";
        return nullptr;
    }
    if (name.find('/') != std::string::npos) return Open(name);
    std::vector<std::filesystem::path> folders = ProgramSearchPath();
    folders.insert(folders.begin(), ProgramFolder());
    for (const std::filesystem::path& folder : folders) {
        if (folder.empty()) continue;
        std::error_code error;
        const std::filesystem::path candidate = folder / name;
        if (std::filesystem::exists(candidate, error))
            if (TLibraryHandle library = Open(candidate.string())) return library;
    }
    // Loaded already under that name, or in the system's library cache.
    return Open(name);
}

std::string LastLoadError() {
    return LoadError;
}

void* GetProcAddress(TLibraryHandle library, const char* name) {
    return library && name ? dlsym(library, name) : nullptr;
}

bool FreeLibrary(TLibraryHandle library) {
    return library && dlclose(library) == 0;
}

} // namespace loader
