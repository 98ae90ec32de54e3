/*
 * Gives a desktop's programs their own settings, cache, data and log paths under one folder, and
 * turns a program that did not come up into an exception that quotes its log.
 */
#include "DesktopProgram.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace support {
namespace {

// The end of a program's log, for the message of a desktop that did not
// come up.
std::string LogTail(const std::string& path) {
    constexpr std::size_t TailCharacters = 2000;
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    // A log of 5000 characters gives its last 2000; an unreadable one gives an empty tail.
    return all.size() > TailCharacters ? all.substr(all.size() - TailCharacters) : all;
}

} // namespace

std::string DesktopConfigFolder(const std::string& folder) {
    return folder + "/desktop-config";
}

TProgramOptions DesktopProgram(const std::string& folder, const std::string& log) {
    // ReadOutput is off, so standard output goes to the log too, not to a pipe that could fill up
    // unread.
    return {{"XDG_CONFIG_HOME=" + DesktopConfigFolder(folder),
             "XDG_CACHE_HOME=" + folder + "/desktop-cache",
             "XDG_DATA_HOME=" + folder + "/desktop-data"},
            folder + "/" + log,
            false};
}

void DesktopProgramFailed(const std::string& what, const std::string& log) {
    throw std::runtime_error(what + "; its log " + log + " ends with:\n" + LogTail(log));
}

} // namespace support
