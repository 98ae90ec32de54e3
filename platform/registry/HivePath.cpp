/*
 * Settles where the hive file is: a path set by the program wins, otherwise one is derived from
 * the environment on first use and then kept under a mutex.
 */
#include "platform/registry/HivePath.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace registry {
namespace {

constexpr std::string_view ConfigHomeVariable = "XDG_CONFIG_HOME";
constexpr std::string_view HomeVariable = "HOME";
constexpr std::string_view DefaultConfigFolder = ".config";
constexpr std::string_view ProgramFolder = "korvane";
constexpr std::string_view HiveFileName = "registry.reg";

// Empty when the variable is unset, empty or relative, so a path never depends on the working
// directory.
std::filesystem::path AbsoluteFromEnvironment(std::string_view variable) {
    const char* value = std::getenv(std::string(variable).c_str());
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    std::filesystem::path home = AbsoluteFromEnvironment(HomeVariable);
    if (!home.empty()) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? std::filesystem::path(user->pw_dir) : std::filesystem::path("/");
}

std::mutex PathGuard;
std::filesystem::path ChosenPath; // empty until chosen or first used

} // namespace

// With XDG_CONFIG_HOME unset and HOME=/home/u this gives /home/u/.config/korvane/registry.reg.
std::filesystem::path DefaultHivePath() {
    std::filesystem::path configHome = AbsoluteFromEnvironment(ConfigHomeVariable);
    if (configHome.empty()) configHome = HomeFolder() / DefaultConfigFolder;
    return configHome / ProgramFolder / HiveFileName;
}

// An empty path drops the choice: the next HivePath() derives the default anew.
void SetHivePath(const std::filesystem::path& file) {
    const std::lock_guard lock(PathGuard);
    ChosenPath = file;
}

std::filesystem::path HivePath() {
    const std::lock_guard lock(PathGuard);
    if (ChosenPath.empty()) ChosenPath = DefaultHivePath();
    // Returned by value, so the caller's copy stays valid when another thread sets a new path.
    return ChosenPath;
}

} // namespace registry
