// The time from the release of M in Ctrl+Shift+M, typed through XTEST, to
// the mute being visible at the sound server (amixer on the pulse device),
// with the global hotkeys on: once with an xterm in front (the keyboard
// hook's way) and once with korvane's window in front (its own key
// events). Median and worst of a number of toggles; a toggle that never
// shows is counted apart. Prints a table; asserts nothing.
//
// Needs a sound server:
//   tests/support/sound-server.sh run DIR hotkey_latency_bench [TOGGLES]

#include "ChildProcess.h"
#include "KorvaneWindow.h"
#include "VirtualDesktop.h"
#include "Wait.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int DefaultToggles = 50;
constexpr auto ShowTimeout = 10s;
// A toggle that has not shown by then counts as missed and adds no figure.
constexpr auto MuteTimeout = 2s;
// The program installs its hook once it has seen itself deactivated.
constexpr auto SettleTime = 1s;
// Switches the global hotkeys on. main writes it into the settings folder before korvane starts.
constexpr const char* SettingsText = "Windows Registry Editor Version 5.00\n\n"
                                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orsolind Software\\Korvane]\n"
                                     "\"FGlobalHotkeys\"=dword:00000001\n";

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What ALSA's pulse device reports: "[off]" when muted.
bool Muted() {
    FILE* amixer = popen("amixer -D pulse get Master", "r");
    if (!amixer) return false;
    std::string text;
    char buffer[256];
    // The whole output is gathered before the search, so an "[off]" split between two reads is
    // still found. One muted channel is enough.
    while (std::fgets(buffer, sizeof buffer, amixer))
        text += buffer;
    pclose(amixer);
    return text.find("[off]") != std::string::npos;
}

// Types keys over an X connection of its own, which it closes at the end; not copyable, as two
// owners would close it twice.
class TKeys {
public:
    explicit TKeys(const std::string& display) : FX(XOpenDisplay(display.c_str())) {
        if (!FX) throw std::runtime_error("no display");
    }
    ~TKeys() { XCloseDisplay(FX); }
    TKeys(const TKeys&) = delete;
    TKeys& operator=(const TKeys&) = delete;

    void Send(KeySym key, bool down) {
        // The last argument is a delay in milliseconds, and CurrentTime is 0, so the event is due
        // at once. The flush matters because Xlib would otherwise hold the request in its buffer.
        XTestFakeKeyEvent(FX, XKeysymToKeycode(FX, key), down ? True : False, CurrentTime);
        XFlush(FX);
    }

private:
    Display* FX;
};

// Times of the toggles that showed, with the others only counted, so that a timeout does not
// distort the median.
struct TFigures {
    std::vector<double> Ms;
    int Missed = 0;
};

// Success is a change from the state read before the keys, not a fixed state, because each
// shortcut flips the mute. It therefore does not matter whether a pass starts muted or unmuted.
TFigures MeasureToggles(TKeys& keys, int toggles) {
    TFigures figures;
    for (int i = 0; i < toggles; ++i) {
        const bool before = Muted();
        keys.Send(XK_Control_L, true);
        keys.Send(XK_Shift_L, true);
        keys.Send(XK_m, true);
        // Taken just before the release is sent, so the sending belongs to the figure while the
        // three presses do not.
        const Clock::time_point released = Clock::now();
        keys.Send(XK_m, false);
        const bool shown = support::WaitUntil([&] { return Muted() != before; }, MuteTimeout, 1ms);
        // Read before the modifiers are released, which keeps those two sends out of the figure.
        const double ms = MsSince(released);
        // Released after a miss as well, or the next round and the window switching would start
        // with Ctrl and Shift held down.
        keys.Send(XK_Shift_L, false);
        keys.Send(XK_Control_L, false);
        if (shown)
            figures.Ms.push_back(ms);
        else
            ++figures.Missed;
    }
    return figures;
}

void Report(const char* way, TFigures figures) {
    // The median and the worst value below need at least one figure, so a pass without any prints
    // dashes and its misses.
    if (figures.Ms.empty()) {
        std::printf("%-28s %8s %8s %6d\n", way, "-", "-", figures.Missed);
        return;
    }
    std::sort(figures.Ms.begin(), figures.Ms.end());
    // Takes the middle of the sorted figures: index 25 of 50, the 26th smallest. The last one is
    // the worst.
    std::printf("%-28s %8.1f %8.1f %6d\n", way, figures.Ms[figures.Ms.size() / 2],
                figures.Ms.back(), figures.Missed);
    // Shows the row at once even when the output goes to a file or pipe, as the next pass may take
    // long.
    std::fflush(stdout);
}

// One chained xdotool call: the search waits for a visible XTerm window of this process, and
// windowactivate acts on what it found. Answers false when xdotool fails.
bool ActivateTerminal(pid_t pid) {
    return support::RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                std::to_string(pid), "--class", "XTerm", "windowactivate",
                                "--sync"});
}

} // namespace

int main(int argc, char** argv) {
    // An argument that is not a number gives 0 toggles, and both rows then show dashes.
    const int toggles = argc > 1 ? std::atoi(argv[1]) : DefaultToggles;
    // A writable array, because mkdtemp puts the final name in place of the X's.
    char folderName[] = "/tmp/korvane-hotkey-bench.XXXXXX";
    if (!mkdtemp(folderName)) return 1;
    const std::string folder = folderName;
    std::filesystem::create_directories(folder + "/config/korvane");
    std::ofstream(folder + "/config/korvane/registry.reg") << SettingsText;
    const std::string runtime = folder + "/runtime";
    std::filesystem::create_directories(runtime);
    // Access for the owner alone, as the XDG convention requires of a runtime directory.
    chmod(runtime.c_str(), S_IRWXU);
    int status = 0;
    {
        // Declared first in this block, so it is destroyed last, after the keys' connection and
        // both programs. The block ends before remove_all, so the folder goes only when nothing
        // started here still uses it.
        support::TVirtualDesktop desktop(folder);
        support::TRunningProgram korvane(
            {KORVANE_PROGRAM},
            {{"XDG_CONFIG_HOME=" + folder + "/config", "XDG_RUNTIME_DIR=" + runtime},
             folder + "/korvane.log",
             false});
        std::optional<support::TWindow> window;
        const bool shown = support::WaitUntil(
            [&] {
                for (const support::TWindow& w : desktop.Screen().WindowsOf(korvane.Pid()))
                    if (support::IsKorvaneMainWindow(w)) window = w;
                // A found window is not enough: its picture must hold more than one colour, so
                // measuring does not begin before korvane has painted.
                return window && !desktop.Screen().Grab(window->Area).IsUniform();
            },
            ShowTimeout);
        // The cat keeps the terminal open and swallows whatever is typed into it.
        support::TRunningProgram xterm({"xterm", "-e", "sh", "-c", "cat > /dev/null"},
                                       {{}, folder + "/xterm.log", false});
        TKeys keys(desktop.DisplayName());
        // When shown is true, window holds a value, which the later use of window->Id depends on.
        if (!shown || !ActivateTerminal(xterm.Pid())) {
            std::fprintf(stderr, "the window or the xterm did not show\n");
            status = 1;
        } else {
            std::this_thread::sleep_for(SettleTime);
            std::printf("%-28s %8s %8s %6s   (%d toggles)\n", "Ctrl+Shift+M, M released to",
                        "median", "worst", "missed", toggles);
            Report("mute at server, xterm front", MeasureToggles(keys, toggles));
            support::RunProgram(
                {"xdotool", "windowactivate", "--sync", std::to_string(window->Id)});
            std::this_thread::sleep_for(SettleTime);
            Report("mute at server, window front", MeasureToggles(keys, toggles));
            std::printf("(ms; each poll is one amixer run, which a figure includes)\n");
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}
