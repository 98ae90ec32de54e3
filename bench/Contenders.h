#pragma once
// The programs the whole-program benchmark measures side by side, each
// started the same way on one private desktop with a settings folder of
// its own, and the few statistics its tables print.

#include "ChildProcess.h"
#include "XScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct TContender {
    std::string Name;
    std::string Program;
    // korvane shows its main window; the others only a tray icon.
    bool HasMainWindow = false;
    // The bare window only stands for the toolkit: it follows no mixer.
    bool FollowsTheMixer = true;
};

// One started contender with a settings folder of its own.
class TStarted {
public:
    TStarted(const TContender& contender, const std::string& folder, support::TScreen& screen);

    pid_t Pid() const { return FProgram->Pid(); }
    // The window a user looks at: the main window, or the tray icon.
    std::optional<support::TRect> Face() const;
    bool Painted() const;
    // Where the pointer rests over it: korvane's dial, the icon's middle.
    std::optional<support::TPoint> RestingPoint() const;
    // Where a volume change shows: korvane's dial, or the icon.
    std::optional<support::TRect> Watched() const;
    // Waits until its face shows painted.
    bool WaitUntilPainted() const;

private:
    const TContender& FContender;
    support::TScreen& FScreen;
    std::unique_ptr<support::TRunningProgram> FProgram;
};

// Whether `program` is found on PATH.
bool OnPath(const std::string& program);

// The value that `share` of the values do not exceed; -1 for none.
double Quantile(std::vector<double> values, double share);
double Median(std::vector<double> values);

} // namespace bench
