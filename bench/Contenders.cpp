/*
 * Starts a contender and finds the part of the screen where its behaviour can be seen. Face asks
 * the screen for the program's windows on each call, and Painted, RestingPoint and Watched build
 * on its answer, so they yield false or nothing while there is no window. WaitUntilPainted repeats
 * Painted until it holds or the time is up. The statistics work on their own copies of the
 * figures.
 */
#include "Contenders.h"

#include "KorvaneWindow.h"
#include "Wait.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr auto ShowTimeout = 10s;
// Where the pointer rests over korvane: the dial's centre, whose hint is
// longer than the indicator and scrolls.
constexpr support::TPoint KorvaneDialCentre{39, 94};

} // namespace

// Keeps references to the contender and the screen, so both must outlive this object. The serial
// number is shared by all contenders: if korvane starts first and another program second, their
// folders end in 1 and 2. The log name has no number and is the same for each start of a
// contender.
TStarted::TStarted(const TContender& contender, const std::string& folder, support::TScreen& screen)
    : FContender(contender), FScreen(screen) {
    static int serial = 0;
    const std::string settings = folder + "/" + contender.Name + std::to_string(++serial);
    std::filesystem::create_directories(settings);
    FProgram = std::make_unique<support::TRunningProgram>(
        std::vector<std::string>{contender.Program},
        support::TProgramOptions{
            {"XDG_CONFIG_HOME=" + settings}, folder + "/" + contender.Name + ".log", false});
}

std::optional<support::TRect> TStarted::Face() const {
    // For a contender with only a tray icon the first window listed is taken; otherwise other
    // windows of the process are passed over.
    for (const support::TWindow& window : FScreen.WindowsOf(Pid()))
        if (!FContender.HasMainWindow || support::IsKorvaneMainWindow(window)) return window.Area;
    return std::nullopt;
}

bool TStarted::Painted() const {
    const std::optional<support::TRect> face = Face();
    // An area of one single colour counts as not yet painted.
    return face && !FScreen.Grab(*face).IsUniform();
}

bool TStarted::WaitUntilPainted() const {
    return support::WaitUntil([this] { return Painted(); }, ShowTimeout);
}

std::optional<support::TPoint> TStarted::RestingPoint() const {
    const std::optional<support::TRect> face = Face();
    if (!face) return std::nullopt;
    if (FContender.HasMainWindow)
        return support::TPoint{face->Left + KorvaneDialCentre.X, face->Top + KorvaneDialCentre.Y};
    return support::TPoint{face->Left + face->Width / 2, face->Top + face->Height / 2};
}

std::optional<support::TRect> TStarted::Watched() const {
    std::optional<support::TRect> face = Face();
    // KorvaneDial is relative to the window, so it is moved by the window's place on the screen.
    if (face && FContender.HasMainWindow)
        face = support::TRect{face->Left + support::KorvaneDial.Left,
                              face->Top + support::KorvaneDial.Top, support::KorvaneDial.Width,
                              support::KorvaneDial.Height};
    return face;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "";
    for (std::size_t start = 0; start <= directories.size();) {
        // The last directory has no colon after it, so npos is cut to the length. For
        // "/usr/bin:/bin" the ends are 8 and 13; start then becomes 14 and the loop stops.
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        if (access((directories.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

double Quantile(std::vector<double> values, double share) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank, for a share from 0 to 1. Four values at 0.5 give 1.5 + 0.5 = 2,
    // the third smallest, so a median of an even count is the upper middle value and not an
    // average.
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

double Median(std::vector<double> values) {
    return Quantile(std::move(values), 0.5);
}

} // namespace bench
