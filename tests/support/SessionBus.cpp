/*
 * Runs a dbus-daemon on a socket in the test's folder and, once that socket exists, names it in
 * DBUS_SESSION_BUS_ADDRESS for this process and the programs it starts later. Without activation
 * the daemon gets a configuration written here instead of the standard one. FBus owns the daemon
 * and stops it when the object goes.
 */
#include "SessionBus.h"

#include "Wait.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr auto BusTimeout = 10s;

// A session bus as the system's, but with no service folder to start from.
std::string ConfigWithoutServices(const std::string& folder, const std::string& address) {
    const std::string path = folder + "/session-bus.conf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the daemon reads it.
    std::ofstream(path) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                           "Configuration 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig><type>session</type><listen>"
                        << address
                        << "</listen>"
                           "<policy context=\"default\"><allow send_destination=\"*\" "
                           "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                           "<allow own=\"*\"/></policy></busconfig>\n";
    return path;
}

} // namespace

TSessionBus::TSessionBus(const std::string& folder, TBusActivation activation) {
    const std::string socket = folder + "/session-bus";
    const std::string address = "unix:path=" + socket;
    std::vector<std::string> arguments{"dbus-daemon", "--nofork", "--nopidfile",
                                       "--address=" + address};
    arguments.push_back(activation == TBusActivation::Standard
                            ? "--session"
                            : "--config-file=" + ConfigWithoutServices(folder, address));
    FBus = std::make_unique<TRunningProgram>(
        arguments, TProgramOptions{{}, folder + "/session-bus.log", false});
    // FBus is already set, so a throw here destroys it and a daemon that comes up too late is
    // stopped as well.
    if (!WaitUntil([&] { return std::filesystem::exists(socket); }, BusTimeout))
        throw std::runtime_error("the session bus did not come up");
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

// The variable goes first; FBus, a member, stops the daemon after this body.
TSessionBus::~TSessionBus() {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace support
