// Whole-program figures of korvane beside the volume controls a user would
// pick instead (pnmixer, volumeicon, where installed), a bare Qt window with
// a tray icon and, when given, an earlier build of korvane, all started the
// same way on one private desktop (Xvfb, openbox, trayer) and sound server:
// start to first painted window, memory alone, wake-ups over idle periods
// with the pointer away and over the window, the CPU of a drag of the dial
// (the program's and the sound server's), and another program's volume
// change to the repainted picture with the CPU it costs. Times on the screen
// are the X server's own (Damage reports), not polls. Prints one table;
// asserts nothing.
//
// Needs a sound server: build the target run_whole_program_bench, or run
//   tests/support/sound-server.sh run DIR whole_program_bench [IDLE_SECONDS [EARLIER_KORVANE]]

#include "DamageClock.h"
#include "ProcessFigures.h"
#include "ServerClient.h"

#include "ChildProcess.h"
#include "KorvaneWindow.h"
#include "VirtualDesktop.h"
#include "Wait.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using support::TRect;
using support::TScreen;

constexpr int DefaultIdleSeconds = 120;
constexpr int Repeats = 5;
constexpr int Changes = 21;
constexpr auto ShowTimeout = 10s;
constexpr auto ChangeTimeout = 2s;
// Long enough for start-up work that follows the first paint.
constexpr auto SettleTime = 3s;
// Between two changes, so that each starts from a still picture.
constexpr auto QuietTime = 300ms;
constexpr auto Poll = 1ms;
constexpr double KbPerMb = 1024.0;
constexpr double NsPerMs = 1e6;
// The server starts at 100 %, so the first change is a real one.
constexpr std::uint32_t Levels[] = {26214, 65536};
// Where the pointer rests over korvane: the dial's centre, whose hint is
// longer than the indicator and scrolls.
constexpr support::TPoint KorvaneDialCentre{39, 94};
// A drag: the knob goes round a circle inside the dial, one move every
// 10 ms for 5 s.
constexpr int DragMoves = 500;
constexpr int DragMovesPerTurn = 100;
constexpr double DragRadius = 20;
constexpr const char* DragStepSeconds = "0.01";

struct TContender {
    std::string Name;
    std::string Program;
    // korvane shows its main window; the others only a tray icon.
    bool HasMainWindow = false;
    // The bare window only stands for the toolkit: it follows no mixer.
    bool FollowsTheMixer = true;
};

// The value that `share` of the values do not exceed; -1 for none.
double Quantile(std::vector<double> values, double share) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

double Median(std::vector<double> values) {
    return Quantile(std::move(values), 0.5);
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "";
    for (std::size_t start = 0; start <= directories.size();) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        if (access((directories.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// One started contender with a settings folder of its own.
class TStarted {
public:
    TStarted(const TContender& contender, const std::string& folder, TScreen& screen)
        : FContender(contender), FScreen(screen) {
        static int serial = 0;
        const std::string settings = folder + "/" + contender.Name + std::to_string(++serial);
        std::filesystem::create_directories(settings);
        FProgram = std::make_unique<support::TRunningProgram>(
            std::vector<std::string>{contender.Program},
            support::TProgramOptions{
                {"XDG_CONFIG_HOME=" + settings}, folder + "/" + contender.Name + ".log", false});
    }

    pid_t Pid() const { return FProgram->Pid(); }

    // The window a user looks at: the main window, or the tray icon.
    std::optional<TRect> Face() const {
        for (const support::TWindow& window : FScreen.WindowsOf(Pid()))
            if (!FContender.HasMainWindow || support::IsKorvaneMainWindow(window))
                return window.Area;
        return std::nullopt;
    }

    bool Painted() const {
        const std::optional<TRect> face = Face();
        return face && !FScreen.Grab(*face).IsUniform();
    }

    // Where the pointer rests over it: korvane's dial, the icon's middle.
    std::optional<support::TPoint> RestingPoint() const {
        const std::optional<TRect> face = Face();
        if (!face) return std::nullopt;
        if (FContender.HasMainWindow)
            return support::TPoint{face->Left + KorvaneDialCentre.X,
                                   face->Top + KorvaneDialCentre.Y};
        return support::TPoint{face->Left + face->Width / 2, face->Top + face->Height / 2};
    }

    // Where a volume change shows: korvane's dial, or the icon.
    std::optional<TRect> Watched() const {
        std::optional<TRect> face = Face();
        if (face && FContender.HasMainWindow)
            face =
                TRect{face->Left + support::KorvaneDial.Left, face->Top + support::KorvaneDial.Top,
                      support::KorvaneDial.Width, support::KorvaneDial.Height};
        return face;
    }

private:
    const TContender& FContender;
    TScreen& FScreen;
    std::unique_ptr<support::TRunningProgram> FProgram;
};

struct TFigures {
    double FirstPaintMs = -1;
    bench::TMemory Memory;
    double AwayWakeUpsPerSecond = -1;
    double OverWakeUpsPerSecond = -1;
    std::vector<double> ChangeMs;
    double ChangeCpuMs = -1;
    double DragCpuMs = -1;
    double DragServerCpuMs = -1;
};

void MovePointer(support::TPoint point) {
    support::RunProgram({"xdotool", "mousemove", std::to_string(point.X), std::to_string(point.Y)});
}

// From the X server's time just before the start to its first drawing in
// the window (or icon) that then shows painted.
double FirstPaintMs(const TContender& contender, const std::string& folder, TScreen& screen,
                    bench::TDamageClock& clock) {
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        std::this_thread::sleep_for(QuietTime);
        const bench::TServerTime start = clock.Now();
        TStarted started(contender, folder, screen);
        if (!support::WaitUntil([&] { return started.Painted(); }, ShowTimeout, Poll)) continue;
        if (const auto painted = clock.FirstIn(*started.Face(), start, 0ms))
            times.push_back(static_cast<double>(*painted - start));
    }
    return Median(times);
}

// Alone on the desktop, so that no other contender shares its libraries.
bench::TMemory MemoryAlone(const TContender& contender, const std::string& folder,
                           TScreen& screen) {
    TStarted started(contender, folder, screen);
    if (!support::WaitUntil([&] { return started.Painted(); }, ShowTimeout)) return {};
    std::this_thread::sleep_for(SettleTime);
    return bench::MemoryOf(started.Pid());
}

// The sound server this process is a client of, as sound-server.sh runs
// it: its pid file lies beside its socket. 0 when there is none such.
pid_t SoundServerPid() {
    const char* server = std::getenv("PULSE_SERVER");
    const std::string socket = server ? server : "";
    if (!socket.starts_with("unix:")) return 0;
    std::ifstream pidFile(std::filesystem::path(socket.substr(5)).parent_path() / "pid");
    pid_t pid = 0;
    pidFile >> pid;
    return pid;
}

// Presses on `centre` and drags round it, in one xdotool run.
void DragAround(support::TPoint centre) {
    std::vector<std::string> arguments{
        "xdotool",   "mousemove", std::to_string(centre.X), std::to_string(centre.Y),
        "mousedown", "1"};
    for (int move = 0; move < DragMoves; ++move) {
        const double angle = 2 * std::numbers::pi * move / DragMovesPerTurn;
        arguments.insert(arguments.end(),
                         {"mousemove",
                          std::to_string(centre.X + std::lround(DragRadius * std::cos(angle))),
                          std::to_string(centre.Y + std::lround(DragRadius * std::sin(angle))),
                          "sleep", DragStepSeconds});
    }
    arguments.insert(arguments.end(), {"mouseup", "1"});
    support::RunProgram(arguments);
}

// CPU of the program and of the sound server for one drag of the dial.
void MeasureDrag(const TStarted& started, support::TPoint dial, TFigures& figures) {
    const pid_t server = SoundServerPid();
    if (server == 0) return;
    const bench::TActivity programBefore = bench::ActivityOf(started.Pid());
    const bench::TActivity serverBefore = bench::ActivityOf(server);
    DragAround(dial);
    std::this_thread::sleep_for(QuietTime);
    figures.DragCpuMs = static_cast<double>(bench::UseBetween(started.Pid(), programBefore,
                                                              bench::ActivityOf(started.Pid()))
                                                .RunNs) /
                        NsPerMs;
    figures.DragServerCpuMs =
        static_cast<double>(
            bench::UseBetween(server, serverBefore, bench::ActivityOf(server)).RunNs) /
        NsPerMs;
}

double MainThreadWakeUpsPerSecond(pid_t pid, int seconds) {
    const bench::TActivity before = bench::ActivityOf(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const bench::TUse use = bench::UseBetween(pid, before, bench::ActivityOf(pid));
    return static_cast<double>(use.MainThreadWakeUps) / seconds;
}

// Another program changes the volume, `Changes` times; each contender's
// first drawing where the change shows is timed from the server's answer.
void TimeChanges(const std::vector<std::unique_ptr<TStarted>>& running, bench::TDamageClock& clock,
                 const std::vector<TFigures*>& figures) {
    bench::TServerClient other;
    std::vector<bench::TActivity> before;
    for (const auto& started : running)
        before.push_back(bench::ActivityOf(started->Pid()));
    for (int round = 0; round < Changes; ++round) {
        std::this_thread::sleep_for(QuietTime);
        other.SetDefaultVolume(Levels[round % std::size(Levels)]);
        const bench::TServerTime changed = clock.Now();
        for (std::size_t i = 0; i < running.size(); ++i) {
            const std::optional<TRect> area = running[i]->Watched();
            if (!area) continue;
            if (const auto shown = clock.FirstIn(*area, changed, ChangeTimeout))
                figures[i]->ChangeMs.push_back(static_cast<double>(*shown - changed));
        }
    }
    for (std::size_t i = 0; i < running.size(); ++i) {
        const bench::TUse use =
            bench::UseBetween(running[i]->Pid(), before[i], bench::ActivityOf(running[i]->Pid()));
        figures[i]->ChangeCpuMs = static_cast<double>(use.RunNs) / NsPerMs / Changes;
    }
}

void PrintRow(const char* label, const std::vector<TFigures>& figures,
              double (*value)(const TFigures&)) {
    std::printf("%-56s", label);
    for (const TFigures& f : figures) {
        const double v = value(f);
        if (v < 0)
            std::printf("%12s", "-");
        else
            std::printf("%12.1f", v);
    }
    std::printf("\n");
}

void PrintTable(const std::vector<TContender>& contenders, const std::vector<TFigures>& figures,
                int idleSeconds) {
    std::printf("%-56s", "");
    for (const TContender& contender : contenders)
        std::printf("%12s", contender.Name.c_str());
    std::printf("\n");
    PrintRow("start to first painted window / icon, ms (median of 5)", figures,
             [](const TFigures& f) { return f.FirstPaintMs; });
    PrintRow("resident memory, alone (RSS), MB", figures,
             [](const TFigures& f) { return f.Memory.ResidentKb / KbPerMb; });
    PrintRow("private memory, alone (anonymous), MB", figures,
             [](const TFigures& f) { return f.Memory.AnonymousKb / KbPerMb; });
    PrintRow("proportional memory, alone (PSS), MB", figures,
             [](const TFigures& f) { return f.Memory.ProportionalKb / KbPerMb; });
    std::printf("main-thread wake-ups per second over %d idle seconds:\n", idleSeconds);
    PrintRow("  pointer away", figures, [](const TFigures& f) { return f.AwayWakeUpsPerSecond; });
    PrintRow("  pointer over the dial / icon", figures,
             [](const TFigures& f) { return f.OverWakeUpsPerSecond; });
    PrintRow("outside change to pixels, ms, median", figures,
             [](const TFigures& f) { return Median(f.ChangeMs); });
    PrintRow("outside change to pixels, ms, p95", figures,
             [](const TFigures& f) { return Quantile(f.ChangeMs, 0.95); });
    PrintRow("CPU per outside change, ms", figures,
             [](const TFigures& f) { return f.ChangeCpuMs; });
    PrintRow("dragging the dial 5 s (500 moves): program CPU, ms", figures,
             [](const TFigures& f) { return f.DragCpuMs; });
    PrintRow("dragging the dial 5 s (500 moves): sound server CPU, ms", figures,
             [](const TFigures& f) { return f.DragServerCpuMs; });
}

} // namespace

int main(int argc, char** argv) {
    const int idleSeconds = argc > 1 ? std::atoi(argv[1]) : DefaultIdleSeconds;
    std::string folder = "/tmp/korvane-bench.XXXXXX";
    if (!mkdtemp(folder.data())) return 1;
    const std::string runtime = folder + "/runtime";
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), S_IRWXU);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    std::vector<TContender> contenders{{"korvane", KORVANE_PROGRAM, true}};
    if (argc > 2) contenders.push_back({"before", argv[2], true});
    for (const char* peer : {"pnmixer", "volumeicon"})
        if (OnPath(peer)) contenders.push_back({peer, peer, false});
    contenders.push_back({"bare Qt", BARE_QT_PROGRAM, true, false});
    {
        support::TVirtualDesktop desktop(folder);
        TScreen& screen = desktop.Screen();
        bench::TDamageClock clock(desktop.DisplayName());
        const support::TPoint away{0, 0}; // the bare desktop, over no window
        MovePointer(away);

        std::vector<TFigures> figures(contenders.size());
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            figures[i].FirstPaintMs = FirstPaintMs(contenders[i], folder, screen, clock);
            figures[i].Memory = MemoryAlone(contenders[i], folder, screen);
        }
        // Each alone, so that only its own window is there to be under the pointer.
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            TStarted started(contenders[i], folder, screen);
            support::WaitUntil([&] { return started.Painted(); }, ShowTimeout);
            std::this_thread::sleep_for(SettleTime);
            figures[i].AwayWakeUpsPerSecond =
                MainThreadWakeUpsPerSecond(started.Pid(), idleSeconds);
            if (const auto over = started.RestingPoint(); over && contenders[i].FollowsTheMixer) {
                MovePointer(*over);
                std::this_thread::sleep_for(SettleTime);
                figures[i].OverWakeUpsPerSecond =
                    MainThreadWakeUpsPerSecond(started.Pid(), idleSeconds);
                if (contenders[i].HasMainWindow) MeasureDrag(started, *over, figures[i]);
                MovePointer(away);
            }
        }

        std::vector<std::unique_ptr<TStarted>> running;
        std::vector<TFigures*> runningFigures;
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            if (!contenders[i].FollowsTheMixer) continue;
            running.push_back(std::make_unique<TStarted>(contenders[i], folder, screen));
            runningFigures.push_back(&figures[i]);
            support::WaitUntil([&] { return running.back()->Painted(); }, ShowTimeout);
        }
        std::this_thread::sleep_for(SettleTime);
        TimeChanges(running, clock, runningFigures);
        PrintTable(contenders, figures, idleSeconds);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
