// Whole-program figures of korvane beside the volume controls a user would
// pick instead (pnmixer, volumeicon, where installed), a bare Qt window with
// a tray icon and, when given, an earlier build of korvane, all started the
// same way on one private desktop (Xvfb, openbox, trayer) and sound server:
// start to first painted window, memory alone, wake-ups over idle periods
// with the pointer away and over the window, the CPU of a drag of the dial
// (the program's and the sound server's), and another program's volume
// change to the repainted picture with the CPU it costs; then the same
// program's changes at fixed rates (the rate table). Times on the screen
// are the X server's own (Damage reports), not polls. Prints the tables;
// asserts nothing.
//
// Needs a sound server: build the target run_whole_program_bench, or run
//   tests/support/sound-server.sh run DIR whole_program_bench
//   [--parts=start,memory,idle,changes,rates]
//       [IDLE_SECONDS [EARLIER_KORVANE]]

#include "Contenders.h"
#include "DamageClock.h"
#include "ProcessFigures.h"
#include "RateTable.h"
#include "ServerClient.h"

#include "VirtualDesktop.h"
#include "Wait.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using bench::Median;
using bench::Quantile;
using bench::TContender;
using bench::TStarted;
using support::TRect;
using support::TScreen;

constexpr int DefaultIdleSeconds = 120;
// Starts of each contender, taken in turns so that a slow spell of a
// shared machine falls on all of them alike.
constexpr int Repeats = 9;
constexpr int Changes = 21;
constexpr auto ShowTimeout = 10s;
// How long another program changes the volume at each rate of the table.
constexpr auto RatePeriod = 10s;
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
// A drag: the knob goes round a circle inside the dial, one move every
// 10 ms for 5 s.
constexpr int DragMoves = 500;
constexpr int DragMovesPerTurn = 100;
constexpr double DragRadius = 20;
constexpr const char* DragStepSeconds = "0.01";

struct TFigures {
    double FirstPaintMs = -1;
    bench::TMemory Memory;
    double AwayWakeUpsPerSecond = -1;
    double OverWakeUpsPerSecond = -1;
    std::vector<double> ChangeMs;
    double ChangeCpuMs = -1;
    double DragCpuMs = -1;
    double DragServerCpuMs = -1;
    std::vector<bench::TRateFigures> Rates;
    std::map<std::string, bench::TMemory> MemoryByFile;
};

void MovePointer(support::TPoint point) {
    support::RunProgram({"xdotool", "mousemove", std::to_string(point.X), std::to_string(point.Y)});
}

// From the X server's time just before the start to its first drawing in
// the window (or icon) that then shows painted; none when it did not.
std::optional<double> FirstPaintMs(const TContender& contender, const std::string& folder,
                                   TScreen& screen, bench::TDamageClock& clock) {
    std::this_thread::sleep_for(QuietTime);
    const bench::TServerTime start = clock.Now();
    TStarted started(contender, folder, screen);
    if (!support::WaitUntil([&] { return started.Painted(); }, ShowTimeout, Poll)) return {};
    if (const auto painted = clock.FirstIn(*started.Face(), start, 0ms))
        return static_cast<double>(*painted - start);
    return {};
}

// The median first paint of each contender, the starts taken in turns.
void FirstPaints(const std::vector<TContender>& contenders, const std::string& folder,
                 TScreen& screen, bench::TDamageClock& clock, std::vector<TFigures>& figures) {
    std::vector<std::vector<double>> times(contenders.size());
    for (int round = 0; round < Repeats; ++round)
        for (std::size_t i = 0; i < contenders.size(); ++i)
            if (const auto time = FirstPaintMs(contenders[i], folder, screen, clock))
                times[i].push_back(*time);
    for (std::size_t i = 0; i < contenders.size(); ++i)
        figures[i].FirstPaintMs = Median(times[i]);
}

// Alone on the desktop, so that no other contender shares its libraries.
void MemoryAlone(const TContender& contender, const std::string& folder, TScreen& screen,
                 TFigures& figures) {
    TStarted started(contender, folder, screen);
    if (!started.WaitUntilPainted()) return;
    std::this_thread::sleep_for(SettleTime);
    figures.Memory = bench::MemoryOf(started.Pid());
    figures.MemoryByFile = bench::MemoryByFile(started.Pid());
}

// Each mapped file's resident and changed pages in korvane and in the bare
// window, the largest first; the small ones in one line.
void PrintMemoryByFile(const TFigures& korvane, const TFigures& bare) {
    constexpr std::uint64_t ShownKb = 128;
    std::vector<std::pair<std::string, bench::TMemory>> files(korvane.MemoryByFile.begin(),
                                                              korvane.MemoryByFile.end());
    for (const auto& [name, memory] : bare.MemoryByFile)
        if (!korvane.MemoryByFile.contains(name)) files.emplace_back(name, bench::TMemory{});
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.second.ResidentKb > b.second.ResidentKb;
    });
    std::printf("memory by mapped file, alone, kB: RSS / changed (korvane | bare Qt)\n");
    bench::TMemory rest;
    bench::TMemory restBare;
    for (const auto& [name, memory] : files) {
        const auto other = bare.MemoryByFile.find(name);
        const bench::TMemory theirs =
            other == bare.MemoryByFile.end() ? bench::TMemory{} : other->second;
        if (std::max(memory.ResidentKb, theirs.ResidentKb) < ShownKb) {
            rest.ResidentKb += memory.ResidentKb;
            rest.AnonymousKb += memory.AnonymousKb;
            restBare.ResidentKb += theirs.ResidentKb;
            restBare.AnonymousKb += theirs.AnonymousKb;
            continue;
        }
        std::printf("  %-40s %7llu / %5llu | %7llu / %5llu\n", name.c_str(),
                    static_cast<unsigned long long>(memory.ResidentKb),
                    static_cast<unsigned long long>(memory.AnonymousKb),
                    static_cast<unsigned long long>(theirs.ResidentKb),
                    static_cast<unsigned long long>(theirs.AnonymousKb));
    }
    std::printf("  %-40s %7llu / %5llu | %7llu / %5llu\n", "(the others)",
                static_cast<unsigned long long>(rest.ResidentKb),
                static_cast<unsigned long long>(rest.AnonymousKb),
                static_cast<unsigned long long>(restBare.ResidentKb),
                static_cast<unsigned long long>(restBare.AnonymousKb));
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
    support::TServerClient other;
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

// -1 (not measured) when the memory was not read.
double Megabytes(const bench::TMemory& memory, std::uint64_t kilobytes) {
    return memory.ResidentKb == 0 ? -1 : static_cast<double>(kilobytes) / KbPerMb;
}

void PrintRow(const std::string& label, const std::vector<TFigures>& figures,
              const std::function<double(const TFigures&)>& value) {
    std::printf("%-56s", label.c_str());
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
    PrintRow("start to first painted window / icon, ms (median of 9, in turns)", figures,
             [](const TFigures& f) { return f.FirstPaintMs; });
    PrintRow("resident memory, alone (RSS), MB", figures,
             [](const TFigures& f) { return Megabytes(f.Memory, f.Memory.ResidentKb); });
    PrintRow("private memory, alone (anonymous), MB", figures,
             [](const TFigures& f) { return Megabytes(f.Memory, f.Memory.AnonymousKb); });
    PrintRow("proportional memory, alone (PSS), MB", figures,
             [](const TFigures& f) { return Megabytes(f.Memory, f.Memory.ProportionalKb); });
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

void PrintRates(const std::vector<TFigures>& figures, std::chrono::seconds period) {
    std::printf("another program changes the volume, %d s at each rate:\n",
                static_cast<int>(period.count()));
    for (std::size_t rate = 0; rate < std::size(bench::ChangeRates); ++rate) {
        const auto row = [&](const char* what, double (*value)(const bench::TRateFigures&)) {
            PrintRow("  " + std::to_string(bench::ChangeRates[rate]) + " a second: " + what,
                     figures, [&](const TFigures& f) {
                         return rate < f.Rates.size() ? value(f.Rates[rate]) : -1;
                     });
        };
        row("changes done a second", [](const bench::TRateFigures& r) { return r.DoneRate; });
        row("program CPU, % of a core", [](const bench::TRateFigures& r) { return r.ProgramCpu; });
        row("sound server CPU, %", [](const bench::TRateFigures& r) { return r.ServerCpu; });
        row("repaints a second", [](const bench::TRateFigures& r) { return r.Repaints; });
        row("final picture right (1 yes, 0 no)",
            [](const bench::TRateFigures& r) { return r.FinalRight ? 1.0 : 0.0; });
    }
}

// What a run measures: every part unless --parts=a,b names some of
// start, memory, idle (wake-ups and the drag), changes, rates.
struct TParts {
    std::string Chosen;
    bool Has(const std::string& part) const {
        return Chosen.empty() || ("," + Chosen + ",").find("," + part + ",") != std::string::npos;
    }
};

} // namespace

int main(int argc, char** argv) {
    constexpr std::string_view PartsOption = "--parts=";
    TParts parts;
    if (argc > 1 && std::string_view(argv[1]).starts_with(PartsOption)) {
        parts.Chosen = argv[1] + PartsOption.size();
        --argc;
        ++argv;
    }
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
        if (bench::OnPath(peer)) contenders.push_back({peer, peer, false});
    contenders.push_back({"bare Qt", BARE_QT_PROGRAM, true, false});
    {
        support::TVirtualDesktop desktop(folder);
        TScreen& screen = desktop.Screen();
        bench::TDamageClock clock(desktop.DisplayName());
        const support::TPoint away{0, 0}; // the bare desktop, over no window
        MovePointer(away);

        std::vector<TFigures> figures(contenders.size());
        if (parts.Has("start")) FirstPaints(contenders, folder, screen, clock, figures);
        for (std::size_t i = 0; i < contenders.size(); ++i)
            if (parts.Has("memory")) MemoryAlone(contenders[i], folder, screen, figures[i]);
        // Each alone, so that only its own window is there to be under the
        // pointer, and only its own work reaches the server.
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            if (!parts.Has("idle") && !parts.Has("rates")) break;
            TStarted started(contenders[i], folder, screen);
            started.WaitUntilPainted();
            std::this_thread::sleep_for(SettleTime);
            if (parts.Has("rates"))
                figures[i].Rates =
                    bench::MeasureRates(started, screen, clock, SoundServerPid(), RatePeriod);
            if (!parts.Has("idle")) continue;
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

        if (parts.Has("changes")) {
            std::vector<std::unique_ptr<TStarted>> running;
            std::vector<TFigures*> runningFigures;
            for (std::size_t i = 0; i < contenders.size(); ++i) {
                if (!contenders[i].FollowsTheMixer) continue;
                running.push_back(std::make_unique<TStarted>(contenders[i], folder, screen));
                runningFigures.push_back(&figures[i]);
                running.back()->WaitUntilPainted();
            }
            std::this_thread::sleep_for(SettleTime);
            TimeChanges(running, clock, runningFigures);
        }
        PrintTable(contenders, figures, idleSeconds);
        if (parts.Has("rates")) PrintRates(figures, RatePeriod);
        if (parts.Has("memory")) PrintMemoryByFile(figures.front(), figures.back());
    }
    // The programs' logs and settings stay for a look when asked.
    if (std::getenv("KORVANE_BENCH_KEEP")) {
        std::printf("kept: %s\n", folder.c_str());
        return 0;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
