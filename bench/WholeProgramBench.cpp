// Whole-program figures of korvane beside the volume controls a user would
// pick instead (pnmixer, volumeicon, where installed), all started the same
// way on one private desktop (Xvfb, openbox, trayer) and sound server:
// start to first painted window, memory after start, CPU and wake-ups over
// an idle period, and the time from another program's volume change to the
// repainted picture. Prints one table; asserts nothing.
//
// Needs a sound server: build the target run_whole_program_bench, or run
//   tests/support/sound-server.sh run DIR whole_program_bench [IDLE_SECONDS]

#include "ProcessFigures.h"

#include "ChildProcess.h"
#include "KorvaneWindow.h"
#include "VirtualDesktop.h"
#include "Wait.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using support::TPicture;
using support::TRect;
using support::TScreen;

constexpr int DefaultIdleSeconds = 60;
constexpr int Repeats = 5;
constexpr auto ShowTimeout = 10s;
constexpr auto ChangeTimeout = 2s;
// Long enough for start-up work that follows the first paint.
constexpr auto SettleTime = 3s;
// Between two changes, so that each starts from a still picture.
constexpr auto QuietTime = 300ms;
constexpr auto Poll = 1ms;
constexpr double KbPerMb = 1024.0;
// The server starts at 100 %, so the first change is a real one.
constexpr const char* Levels[] = {"40%", "100%"};

struct TContender {
    std::string Name;
    std::string Program;
    // korvane shows its main window; the others only a tray icon.
    bool HasMainWindow = false;
};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
    bench::TUse Idle;
    std::vector<double> ChangeMs;
};

double FirstPaintMs(const TContender& contender, const std::string& folder, TScreen& screen) {
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        const Clock::time_point start = Clock::now();
        TStarted started(contender, folder, screen);
        if (support::WaitUntil([&] { return started.Painted(); }, ShowTimeout, Poll))
            times.push_back(MsSince(start));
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

// Changes the volume as another program would, `Repeats` times, and times
// each contender's repaint; answers amixer's own run times.
std::vector<double> TimeChanges(const std::vector<std::unique_ptr<TStarted>>& running,
                                TScreen& screen, std::vector<TFigures>& figures) {
    std::vector<double> amixerMs;
    for (int round = 0; round < Repeats; ++round) {
        std::this_thread::sleep_for(QuietTime);
        std::vector<std::optional<TRect>> areas;
        std::vector<TPicture> before;
        for (const auto& started : running) {
            areas.push_back(started->Watched());
            before.push_back(areas.back() ? screen.Grab(*areas.back()) : TPicture{});
        }
        const Clock::time_point start = Clock::now();
        support::TRunningProgram amixer(
            {"amixer", "-D", "pulse", "-q", "sset", "Master", Levels[round % std::size(Levels)]},
            {{}, "", false});
        std::vector<bool> seen(running.size(), false);
        bool amixerDone = false;
        support::WaitUntil(
            [&] {
                if (!amixerDone && amixer.WaitForExit(0ms)) {
                    amixerDone = true;
                    amixerMs.push_back(MsSince(start));
                }
                for (std::size_t i = 0; i < running.size(); ++i)
                    if (!seen[i] && areas[i] && !(screen.Grab(*areas[i]) == before[i])) {
                        seen[i] = true;
                        figures[i].ChangeMs.push_back(MsSince(start));
                    }
                return amixerDone &&
                       std::all_of(seen.begin(), seen.end(), [](bool s) { return s; });
            },
            ChangeTimeout, Poll);
    }
    return amixerMs;
}

void PrintRow(const char* label, const std::vector<TFigures>& figures,
              double (*value)(const TFigures&)) {
    std::printf("%-52s", label);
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
                int idleSeconds, double amixerMs) {
    std::printf("%-52s", "");
    for (const TContender& contender : contenders)
        std::printf("%12s", contender.Name.c_str());
    std::printf("\n");
    PrintRow("start to first painted window, ms (median of 5)", figures,
             [](const TFigures& f) { return f.FirstPaintMs; });
    PrintRow("resident memory after start, alone (RSS), MB", figures,
             [](const TFigures& f) { return f.Memory.ResidentKb / KbPerMb; });
    PrintRow("proportional memory after start, alone (PSS), MB", figures,
             [](const TFigures& f) { return f.Memory.ProportionalKb / KbPerMb; });
    std::printf("over %d idle seconds:\n", idleSeconds);
    PrintRow("  CPU used (utime + stime), ms", figures,
             [](const TFigures& f) { return static_cast<double>(f.Idle.CpuMs); });
    PrintRow("  wake-ups of the main thread", figures,
             [](const TFigures& f) { return static_cast<double>(f.Idle.MainThreadWakeUps); });
    PrintRow("  wake-ups of all threads", figures,
             [](const TFigures& f) { return static_cast<double>(f.Idle.AllThreadsWakeUps); });
    PrintRow("amixer change to repainted picture, ms (median of 5)", figures,
             [](const TFigures& f) { return Median(f.ChangeMs); });
    std::printf("(amixer alone runs %.1f ms, median; the figure above includes it)\n", amixerMs);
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
    for (const char* peer : {"pnmixer", "volumeicon"})
        if (OnPath(peer)) contenders.push_back({peer, peer, false});
    {
        support::TVirtualDesktop desktop(folder);
        TScreen& screen = desktop.Screen();
        // The pointer rests on the bare desktop, over no window.
        support::RunProgram({"xdotool", "mousemove", "0", "0"});

        std::vector<TFigures> figures(contenders.size());
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            figures[i].FirstPaintMs = FirstPaintMs(contenders[i], folder, screen);
            figures[i].Memory = MemoryAlone(contenders[i], folder, screen);
        }

        std::vector<std::unique_ptr<TStarted>> running;
        for (const TContender& contender : contenders) {
            running.push_back(std::make_unique<TStarted>(contender, folder, screen));
            support::WaitUntil([&] { return running.back()->Painted(); }, ShowTimeout);
        }
        std::this_thread::sleep_for(SettleTime);
        std::vector<bench::TActivity> before;
        for (const auto& started : running)
            before.push_back(bench::ActivityOf(started->Pid()));
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        for (std::size_t i = 0; i < running.size(); ++i)
            figures[i].Idle = bench::UseBetween(running[i]->Pid(), before[i],
                                                bench::ActivityOf(running[i]->Pid()));

        const std::vector<double> amixerMs = TimeChanges(running, screen, figures);
        PrintTable(contenders, figures, idleSeconds, Median(amixerMs));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
