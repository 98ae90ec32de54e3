#include "AccessibilityBus.h"

#include "ChildProcess.h"

#include <chrono>
#include <cstdlib>

namespace support {

TAccessibilityBus::TAccessibilityBus(const std::string& folder) : FBus(folder) {
    // The toolkit shows its controls on the bus only when asked.
    ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
}

TAccessibilityBus::~TAccessibilityBus() {
    ::unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

namespace {

std::vector<std::string> DriverCommand(pid_t pid, const std::vector<std::string>& command) {
    std::vector<std::string> arguments{"/usr/bin/python3", KORVANE_ATSPI_DRIVER,
                                       std::to_string(pid)};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return arguments;
}

} // namespace

bool TAccessibilityBus::Drive(pid_t pid, const std::vector<std::string>& command) {
    return RunProgram(DriverCommand(pid, command), {{}, "", false});
}

std::vector<std::string> TAccessibilityBus::Query(pid_t pid,
                                                  const std::vector<std::string>& command) {
    using namespace std::chrono_literals;
    TRunningProgram driver(DriverCommand(pid, command));
    std::vector<std::string> lines;
    // The driver waits up to ten seconds for the controls to come.
    while (const std::optional<std::string> line = driver.ReadLine(15s))
        lines.push_back(*line);
    driver.WaitForExit(5s);
    return lines;
}

} // namespace support
