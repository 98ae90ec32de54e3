/*
 * Picks the socket path from three environment variables in a fixed order, returning at the first
 * that gives an answer, without checking that the socket exists.
 */
#include "SoundServerSocket.h"

#include <cstdlib>
#include <string_view>

namespace mm {
namespace {

constexpr std::string_view UnixPrefix = "unix:";
constexpr std::string_view ServerSeparators = " \t";
constexpr const char* SocketName = "/native";
constexpr const char* PulseFolder = "/pulse";

// The view points into the process environment, so it is valid only until that variable is
// changed.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::optional<std::string> SoundServerSocketPath() {
    // A list of servers, tried in order; only a local socket can be watched.
    std::string_view servers = Environment("PULSE_SERVER");
    // Once this list has content it settles the answer: with "tcp:host" alone the result is
    // nullopt and the runtime folders are not consulted.
    if (!servers.empty()) {
        while (!servers.empty()) {
            const std::size_t end =
                std::min(servers.find_first_of(ServerSeparators), servers.size());
            const std::string_view server = servers.substr(0, end);
            if (server.starts_with(UnixPrefix) && server.size() > UnixPrefix.size())
                return std::string(server.substr(UnixPrefix.size()));
            // Steps over the separator too, bounded because the last entry has none. Two
            // separators in a row give an empty entry, which fails the prefix test.
            servers.remove_prefix(std::min(end + 1, servers.size()));
        }
        return std::nullopt;
    }
    if (const std::string_view runtime = Environment("PULSE_RUNTIME_PATH"); !runtime.empty())
        return std::string(runtime) + SocketName;
    if (const std::string_view runtime = Environment("XDG_RUNTIME_DIR"); !runtime.empty())
        return std::string(runtime) + PulseFolder + SocketName;
    return std::nullopt;
}

} // namespace mm
