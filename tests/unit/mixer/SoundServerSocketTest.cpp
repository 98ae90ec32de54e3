// Which socket tells that the sound server is back: the one the clients
// are pointed at, or the server's usual place in the runtime folder.

#include "platform/mmsystem/SoundServerSocket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The three variables as the process would find them, and the path expected from them. nullptr
// removes a variable, which is not the same as setting it to "". An empty Socket means there is no
// local socket to name.
struct TSocketCase {
    const char* Label;
    const char* PulseServer; // nullptr: unset
    const char* PulseRuntime;
    const char* XdgRuntime;
    std::optional<std::string> Socket;
};

// The rows fix the order of precedence. A named server settles the matter even if it is only a
// network one: "tcp:host:4713" gives no path although XDG_RUNTIME_DIR is set. Without one,
// PULSE_RUNTIME_PATH gains "/native", and failing that XDG_RUNTIME_DIR gains "/pulse/native". An
// empty PULSE_SERVER counts as none.
const TSocketCase SocketCases[] = {
    {"a local server named", "unix:/tmp/s/native", "/r", "/x", "/tmp/s/native"},
    {"the first local one of a list", "tcp:host:4713 unix:/tmp/s/native unix:/b", nullptr, "/x",
     "/tmp/s/native"},
    {"only a network server", "tcp:host:4713", nullptr, "/x", std::nullopt},
    {"the server's runtime folder", nullptr, "/run/pulse-test", "/x", "/run/pulse-test/native"},
    {"the user's runtime folder", nullptr, nullptr, "/run/user/1000",
     "/run/user/1000/pulse/native"},
    {"nothing to go by", nullptr, nullptr, nullptr, std::nullopt},
    {"an empty server", "", nullptr, "/x", "/x/pulse/native"},
};

void SetOrUnset(const char* name, const char* value) {
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

// All three variables are set or removed in every round, because the environment outlives a round
// and a leftover value would decide the next case.
TEST(SoundServerSocket, IsTheSocketTheClientsUse) {
    for (const TSocketCase& socketCase : SocketCases) {
        SCOPED_TRACE(socketCase.Label);
        SetOrUnset("PULSE_SERVER", socketCase.PulseServer);
        SetOrUnset("PULSE_RUNTIME_PATH", socketCase.PulseRuntime);
        SetOrUnset("XDG_RUNTIME_DIR", socketCase.XdgRuntime);
        EXPECT_EQ(mm::SoundServerSocketPath(), socketCase.Socket);
    }
}

} // namespace
