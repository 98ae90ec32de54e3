#include "VirtualDesktop.h"

#include "Wait.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace support {
namespace {

using namespace std::chrono_literals;

// Generous, for a machine busy with other tests.
constexpr auto ReadyTimeout = 15s;

// The end of a program's log, for the message of a desktop that did not
// come up.
std::string LogTail(const std::string& path) {
    constexpr std::size_t TailCharacters = 2000;
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    return all.size() > TailCharacters ? all.substr(all.size() - TailCharacters) : all;
}

[[noreturn]] void Fail(const std::string& what, const std::string& log) {
    throw std::runtime_error(what + "; its log " + log + " ends with:\n" + LogTail(log));
}

// The desktop's programs keep their caches and settings in `folder`.
TProgramOptions DesktopProgram(const std::string& folder, const std::string& log) {
    return {{"XDG_CONFIG_HOME=" + folder + "/desktop-config",
             "XDG_CACHE_HOME=" + folder + "/desktop-cache",
             "XDG_DATA_HOME=" + folder + "/desktop-data"},
            folder + "/" + log,
            false};
}

} // namespace

TVirtualDesktop::TVirtualDesktop(const std::string& folder, TTrayHost tray) {
    // A private desktop has no session of its own: programs that find a
    // bus or a session manager would reach the user's.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("SESSION_MANAGER");
    unsetenv("WAYLAND_DISPLAY");
    FScreen = std::make_unique<TScreen>(FDisplay.Name());
    FScreen->SetDesktopColour(DesktopColour);
    StartWindowManager(folder);
    if (tray == TTrayHost::Running) StartTrayHost(folder);
}

TVirtualDesktop::~TVirtualDesktop() = default;

void TVirtualDesktop::StartWindowManager(const std::string& folder) {
    const TProgramOptions options = DesktopProgram(folder, "openbox.log");
    FWindowManager = std::make_unique<TRunningProgram>(
        std::vector<std::string>{"openbox", "--sm-disable"}, options);
    // The work area comes once it manages windows, and a dock that maps
    // before that has its strip ignored.
    const bool ready =
        WaitUntil([&] { return FScreen->HasWindowManager() && FScreen->WorkArea(); }, ReadyTimeout);
    if (!ready) Fail("the window manager did not start", options.LogPath);
}

void TVirtualDesktop::StartTrayHost(const std::string& folder) {
    const TProgramOptions options = DesktopProgram(folder, "trayer.log");
    FTrayHost = std::make_unique<TRunningProgram>(
        std::vector<std::string>{"trayer", "--SetDockType", "true", "--SetPartialStrut", "true",
                                 "--edge", "bottom", "--align", "right", "--widthtype", "request"},
        options);
    // Ready once it owns the tray and the window manager has taken its
    // strip off the work area that programs place themselves in.
    const bool ready = WaitUntil(
        [&] {
            const std::optional<TRect> workArea = FScreen->WorkArea();
            return FScreen->HasTrayHost() && workArea &&
                   workArea->Height < FScreen->Bounds().Height;
        },
        ReadyTimeout);
    if (!ready) {
        const std::optional<TRect> workArea = FScreen->WorkArea();
        Fail("the tray host did not start (tray owned: " + std::to_string(FScreen->HasTrayHost()) +
                 ", work area height: " + (workArea ? std::to_string(workArea->Height) : "none") +
                 ")",
             options.LogPath);
    }
}

} // namespace support
