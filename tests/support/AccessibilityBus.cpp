#include "AccessibilityBus.h"

#include <cstdlib>

namespace support {

TAccessibilityBus::TAccessibilityBus(const std::string& folder) : FBus(folder) {
    // The toolkit shows its controls on the bus only when asked.
    ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
}

TAccessibilityBus::~TAccessibilityBus() {
    ::unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

bool TAccessibilityBus::Drive(pid_t pid, const std::vector<std::string>& command) {
    std::vector<std::string> arguments{"/usr/bin/python3", KORVANE_ATSPI_DRIVER,
                                       std::to_string(pid)};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return RunProgram(arguments, {{}, "", false});
}

} // namespace support
