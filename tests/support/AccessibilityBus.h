#pragma once
// A session bus of a test's own with the accessibility bus behind it, so
// that the programs it starts afterwards show their controls to an
// assistive tool, and a driver that acts on them as such a tool would
// (tests/support/atspi-drive.py). Start it after the virtual desktop, which
// clears any bus of the user's from this process.

#include "SessionBus.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace support {

class TAccessibilityBus {
public:
    explicit TAccessibilityBus(const std::string& folder);
    ~TAccessibilityBus();
    TAccessibilityBus(const TAccessibilityBus&) = delete;
    TAccessibilityBus& operator=(const TAccessibilityBus&) = delete;

    // Runs a driver command against the windows of process `pid`
    // ("click", "push button", "OK"); true when it succeeded in time.
    static bool Drive(pid_t pid, const std::vector<std::string>& command);
    // Runs a driver command that prints ("tree") and answers its lines.
    static std::vector<std::string> Query(pid_t pid, const std::vector<std::string>& command);

private:
    TSessionBus FBus;
};

} // namespace support
