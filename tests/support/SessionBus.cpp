#include "SessionBus.h"

#include "Wait.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr auto BusTimeout = 10s;

} // namespace

TSessionBus::TSessionBus(const std::string& folder) {
    const std::string socket = folder + "/session-bus";
    const std::string address = "unix:path=" + socket;
    FBus = std::make_unique<TRunningProgram>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--address=" + address},
        TProgramOptions{{}, folder + "/session-bus.log", false});
    if (!WaitUntil([&] { return std::filesystem::exists(socket); }, BusTimeout))
        throw std::runtime_error("the session bus did not come up");
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

TSessionBus::~TSessionBus() {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace support
