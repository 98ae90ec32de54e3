#pragma once
// Another program changes the default output's volume at a fixed rate for
// a while; what that costs a contender that follows it, and the sound
// server meanwhile, and how many pictures reach the screen.

#include "Contenders.h"
#include "DamageClock.h"

#include <chrono>
#include <vector>

namespace bench {

struct TRateFigures {
    int AskedRate = 0;       // changes a second asked for
    double DoneRate = -1;    // changes a second the server took
    double ProgramCpu = -1;  // percent of a core
    double ServerCpu = -1;   // percent of a core
    double Repaints = -1;    // distinct milliseconds with drawing, a second
    bool FinalRight = false; // the last change shows as a single change shows it
};

// The changes per second of the table.
inline constexpr int ChangeRates[] = {100, 500, 2000, 5000};

// Runs every rate of ChangeRates for `period` on one started contender,
// alone on the desktop; `server` is the sound server's process id.
std::vector<TRateFigures> MeasureRates(const TStarted& started, support::TScreen& screen,
                                       TDamageClock& clock, pid_t server,
                                       std::chrono::seconds period);

} // namespace bench
