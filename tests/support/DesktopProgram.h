#pragma once
// What the programs of a virtual desktop share: where they keep their
// settings and logs, how long they may take to come up, and the message of
// one that did not.

#include "ChildProcess.h"

#include <chrono>
#include <string>

namespace support {

// Generous, for a machine busy with other tests.
constexpr auto DesktopReadyTimeout = std::chrono::seconds(15);

// The desktop's programs keep their caches and settings in `folder`, and
// write their messages to `log` there.
TProgramOptions DesktopProgram(const std::string& folder, const std::string& log);
// Where DesktopProgram points XDG_CONFIG_HOME.
std::string DesktopConfigFolder(const std::string& folder);

// Throws `what` with the end of the program's log.
[[noreturn]] void DesktopProgramFailed(const std::string& what, const std::string& log);

} // namespace support
