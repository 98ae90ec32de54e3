/*
 * Turns the mixer state into one notification: Changed decides whether to speak and works out the
 * level, VolumeNotice words it, and IconOf picks the picture.
 */
#include "ChangeNotice.h"

#include "window/KnobMapping.h"

#include <algorithm>
#include <string>

namespace unMain {
namespace {

constexpr const char* VolumeText = "Volume ";
constexpr const char* MutedText = " (muted)";
constexpr int FullLevel = 100;
// The themed icons by level, from the icon naming specification.
constexpr const char* MutedIcon = "audio-volume-muted";
constexpr const char* LowIcon = "audio-volume-low";
constexpr const char* MediumIcon = "audio-volume-medium";
constexpr const char* HighIcon = "audio-volume-high";
constexpr int LowLevelBelow = 34;
constexpr int MediumLevelBelow = 67;

// Level 0 shares the muted icon even when not muted. Otherwise 33 is low, 34 to 66 medium, and 67
// upwards high.
const char* IconOf(int level, bool muted) {
    if (muted || level == 0) return MutedIcon;
    if (level < LowLevelBelow) return LowIcon;
    return level < MediumLevelBelow ? MediumIcon : HighIcon;
}

} // namespace

session::TNotice VolumeNotice(int level, bool muted) {
    std::string body = VolumeText + std::to_string(level);
    if (muted) body += MutedText;
    // Only the bar's value is clamped; the text and the icon use the level as given.
    return {ProgramName, body, IconOf(level, muted), std::clamp(level, 0, FullLevel)};
}

void TChangeNotice::Changed() {
    // A minimized window counts as unseen even while Visible() is true.
    if (!FSettings.FNotifyChanges || (FForm.Visible() && !FForm.Minimized())) return;
    const int level = FState.Controls.Volume
                          ? window::VolumeLevel(FState.Volume.Left, FState.Volume.Right,
                                                FState.Ranges.Volume.Min, FState.Ranges.Volume.Max)
                          : 0;
    FNotice.Show(VolumeNotice(level, FState.Controls.Mute && FState.Muted));
}

} // namespace unMain
