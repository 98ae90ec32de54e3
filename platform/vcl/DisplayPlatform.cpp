/*
 * Finds a window system that answers by connecting to it before the toolkit tries. Decide reads
 * QT_QPA_PLATFORM: when it is unset or empty, X11 is tried and then Wayland, otherwise the listed
 * names are probed in turn and the first that answers wins. The X11 probe opens and closes an xcb
 * connection; the Wayland probe connects to the compositor's socket and then looks for the
 * toolkit's plugin. The result is kept for the life of the process, so later changes to the
 * environment have no effect.
 */
#include "DisplayPlatform.h"

#include <QLibraryInfo>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace vcl {
namespace {

constexpr const char* ToolkitPlatformVariable = "QT_QPA_PLATFORM";
constexpr std::string_view X11PlatformName = "xcb";
constexpr std::string_view WaylandPlatformName = "wayland";
// What libwayland-client connects to when WAYLAND_DISPLAY is unset.
constexpr const char* DefaultWaylandDisplay = "wayland-0";
constexpr std::string_view WaylandPluginPrefix = "libqwayland";

// Unset and empty variables both give an empty string, so callers treat them alike.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool X11Answers() {
    const std::string display = Environment("DISPLAY");
    if (display.empty()) return false;
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect never answers null: a failed connection reports its error.
    const bool connected = xcb_connection_has_error(connection) == 0;
    // Needed after a failed connection too, since xcb leaves the object to be released by the
    // caller.
    xcb_disconnect(connection);
    return connected;
}

std::string WaylandSocketPath() {
    std::string name = Environment("WAYLAND_DISPLAY");
    if (name.empty()) name = DefaultWaylandDisplay;
    // An absolute name is the socket's path itself. Any other is put in the runtime folder:
    // "wayland-1" with "/run/user/1000" gives "/run/user/1000/wayland-1". Without that folder the
    // path is empty, which CompositorAnswers takes as no compositor.
    if (name.front() == '/') return name;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + name;
}

bool CompositorAnswers() {
    const std::string path = WaylandSocketPath();
    sockaddr_un address{};
    // The >= keeps a byte for the closing zero copied below: where sun_path has 108 bytes, 107
    // characters is the longest path taken.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

// Without it the toolkit aborts on Wayland, even with a compositor there.
bool WaylandPluginInstalled() {
    const std::filesystem::path folder =
        std::filesystem::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) /
        "platforms";
    // With an error code, a folder that is missing or cannot be opened gives an empty loop and
    // false in place of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().starts_with(WaylandPluginPrefix)) return true;
    return false;
}

bool WaylandAnswers() {
    return CompositorAnswers() && WaylandPluginInstalled();
}

std::optional<TDisplayPlatform> Probe(std::string_view platformName) {
    if (platformName == X11PlatformName)
        return X11Answers() ? std::optional(TDisplayPlatform::X11) : std::nullopt;
    // A prefix is enough here, so "wayland-egl" is probed as Wayland, while xcb has to match
    // exactly.
    if (platformName.starts_with(WaylandPlatformName))
        return WaylandAnswers() ? std::optional(TDisplayPlatform::Wayland) : std::nullopt;
    return std::nullopt;
}

// The toolkit's list "a;b;c" of platforms, each with optional ":options".
std::vector<std::string_view> ChosenPlatforms(std::string_view value) {
    // For "wayland;xcb:opt" the first pass takes "wayland" and drops 8 characters; the second
    // finds no ';', cuts "xcb:opt" to "xcb" and stops. The names are views into the caller's
    // string, which must outlive them.
    std::vector<std::string_view> names;
    while (!value.empty()) {
        const std::size_t end = value.find(';');
        std::string_view entry = value.substr(0, end);
        names.push_back(entry.substr(0, entry.find(':')));
        // Without this stop, npos + 1 would wrap to 0, nothing would be removed and the loop would
        // not end.
        if (end == std::string_view::npos) break;
        value.remove_prefix(end + 1);
    }
    return names;
}

TDisplayPlatform Decide() {
    const std::string chosen = Environment(ToolkitPlatformVariable);
    if (chosen.empty()) {
        if (X11Answers()) return TDisplayPlatform::X11;
        return WaylandAnswers() ? TDisplayPlatform::Wayland : TDisplayPlatform::None;
    }
    // Tells silence from a name not probed here: with nothing answering, "xcb;wayland" ends as
    // None but "xcb;offscreen" as Chosen.
    bool windowSystemsOnly = true;
    for (const std::string_view name : ChosenPlatforms(chosen)) {
        if (const auto answered = Probe(name)) return *answered;
        if (name != X11PlatformName && !name.starts_with(WaylandPlatformName))
            windowSystemsOnly = false;
    }
    // Another platform (offscreen, vnc ...) is the toolkit's to judge.
    return windowSystemsOnly ? TDisplayPlatform::None : TDisplayPlatform::Chosen;
}

} // namespace

TDisplayPlatform FindDisplayPlatform() {
    static const TDisplayPlatform platform = Decide();
    return platform;
}

std::string_view ToolkitPlatformName(TDisplayPlatform platform) {
    switch (platform) {
    case TDisplayPlatform::X11:
        return X11PlatformName;
    case TDisplayPlatform::Wayland:
        return WaylandPlatformName;
    case TDisplayPlatform::None:
    case TDisplayPlatform::Chosen:
        break;
    }
    return {};
}

std::string NoDisplayMessage(std::string_view programName) {
    return std::string(programName) + " needs an X11 or Wayland display";
}

} // namespace vcl
