#pragma once
// Where the hive file lives: $XDG_CONFIG_HOME/korvane/registry.reg, or
// ~/.config/korvane/registry.reg when XDG_CONFIG_HOME is unset, empty or not
// an absolute path. Tests point the process at a file of their own.

#include <filesystem>

namespace registry {

// From the environment, looked up on every call.
std::filesystem::path DefaultHivePath();

// The file every registry object of the process uses from now on; an empty
// path goes back to the default.
void SetHivePath(const std::filesystem::path& file);
std::filesystem::path HivePath();

} // namespace registry
