#include "RateTable.h"

#include "ProcessFigures.h"
#include "ServerClient.h"

#include <thread>

namespace bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A ramp between 40 % and 100 % of the server's units, so that each
// change differs from the one before; the run ends on FinalLevel.
constexpr std::uint32_t LowLevel = 26214;
constexpr std::uint32_t RampStep = 655; // 1 %
constexpr int RampSteps = 60;
constexpr std::uint32_t FinalLevel = 45875; // 70 %
constexpr std::uint32_t AwayLevel = LowLevel;
// Long enough for a contender to catch up and rest after the last change.
constexpr auto Settle = 500ms;
// The reports the X server holds for us are taken this often.
constexpr auto DrainEvery = 5ms;
constexpr double Percent = 100;
constexpr double NsPerSecond = 1e9;

std::uint32_t RampLevel(long change) {
    return LowLevel + static_cast<std::uint32_t>(change % RampSteps) * RampStep;
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The contender's picture where a change shows, once it has rested.
support::TPicture Rested(const TStarted& started, support::TScreen& screen) {
    std::this_thread::sleep_for(Settle);
    const std::optional<support::TRect> area = started.Watched();
    return area ? screen.Grab(*area) : support::TPicture{};
}

TRateFigures OneRate(const TStarted& started, support::TScreen& screen, TDamageClock& clock,
                     support::TServerClient& other, pid_t server, int rate,
                     std::chrono::seconds period) {
    TRateFigures figures;
    figures.AskedRate = rate;
    const std::optional<support::TRect> area = started.Watched();
    if (!area) return figures;
    other.SetDefaultVolume(AwayLevel);
    std::this_thread::sleep_for(Settle);

    const TActivity programBefore = ActivityOf(started.Pid());
    const TActivity serverBefore = ActivityOf(server);
    const TServerTime since = clock.Now();
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + period;
    const auto interval = std::chrono::duration_cast<Clock::duration>(1s) / rate;
    Clock::time_point drained = start;
    long changes = 0;
    for (Clock::time_point next = start; next < end; next += interval) {
        std::this_thread::sleep_until(next);
        other.SetDefaultVolume(RampLevel(changes++));
        if (Clock::now() - drained >= DrainEvery) {
            clock.Drain();
            drained = Clock::now();
        }
    }
    other.SetDefaultVolume(FinalLevel);
    ++changes;
    const Clock::time_point sent = Clock::now();
    const support::TPicture afterBurst = Rested(started, screen);
    clock.Drain();
    const Clock::time_point rested = Clock::now();

    const double busy = Seconds(rested - start);
    figures.DoneRate = static_cast<double>(changes) / Seconds(sent - start);
    figures.ProgramCpu =
        static_cast<double>(
            UseBetween(started.Pid(), programBefore, ActivityOf(started.Pid())).RunNs) /
        NsPerSecond / busy * Percent;
    figures.ServerCpu =
        static_cast<double>(UseBetween(server, serverBefore, ActivityOf(server)).RunNs) /
        NsPerSecond / busy * Percent;
    figures.Repaints = static_cast<double>(clock.DrawingTimesIn(*area, since)) / busy;

    // The same level reached by one lone change is the right picture.
    other.SetDefaultVolume(AwayLevel);
    std::this_thread::sleep_for(Settle);
    other.SetDefaultVolume(FinalLevel);
    figures.FinalRight = Rested(started, screen) == afterBurst;
    return figures;
}

} // namespace

std::vector<TRateFigures> MeasureRates(const TStarted& started, support::TScreen& screen,
                                       TDamageClock& clock, pid_t server,
                                       std::chrono::seconds period) {
    support::TServerClient other;
    std::vector<TRateFigures> figures;
    for (const int rate : ChangeRates)
        figures.push_back(OneRate(started, screen, clock, other, server, rate, period));
    return figures;
}

} // namespace bench
