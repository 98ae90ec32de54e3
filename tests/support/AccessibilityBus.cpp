#include "AccessibilityBus.h"

#include "Wait.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr auto BusTimeout = 10s;

} // namespace

TAccessibilityBus::TAccessibilityBus(const std::string& folder) {
    const std::string socket = folder + "/session-bus";
    const std::string address = "unix:path=" + socket;
    FBus = std::make_unique<TRunningProgram>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--address=" + address},
        TProgramOptions{{}, folder + "/session-bus.log", false});
    if (!WaitUntil([&] { return std::filesystem::exists(socket); }, BusTimeout))
        throw std::runtime_error("the session bus did not come up");
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    // The toolkit shows its controls on the bus only when asked.
    ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
}

TAccessibilityBus::~TAccessibilityBus() {
    ::unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

bool TAccessibilityBus::Drive(pid_t pid, const std::vector<std::string>& command) {
    std::vector<std::string> arguments{"/usr/bin/python3", KORVANE_ATSPI_DRIVER,
                                       std::to_string(pid)};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return RunProgram(arguments, {{}, "", false});
}

} // namespace support
