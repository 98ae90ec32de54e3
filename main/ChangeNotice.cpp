#include "ChangeNotice.h"

#include "window/KnobMapping.h"

#include <algorithm>
#include <string>

namespace unMain {
namespace {

using cmpMidiMixer::mcMasterMute;
using cmpMidiMixer::mcMasterVolume;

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

const char* IconOf(int level, bool muted) {
    if (muted || level == 0) return MutedIcon;
    if (level < LowLevelBelow) return LowIcon;
    return level < MediumLevelBelow ? MediumIcon : HighIcon;
}

} // namespace

session::TNotice VolumeNotice(int level, bool muted) {
    std::string body = VolumeText + std::to_string(level);
    if (muted) body += MutedText;
    return {ProgramName, body, IconOf(level, muted), std::clamp(level, 0, FullLevel)};
}

void TChangeNotice::Changed() {
    if (!FSettings.FNotifyChanges || (FForm.Visible() && !FForm.Minimized())) return;
    const int level = FMixer.HasControl(mcMasterVolume)
                          ? window::VolumeLevel(FMixer.GetValue(mcMasterVolume, 0),
                                                FMixer.GetValue(mcMasterVolume, 1),
                                                FRanges.VolumeMin, FRanges.VolumeMax)
                          : 0;
    const bool muted = FMixer.HasControl(mcMasterMute) &&
                       FMixer.GetValue(mcMasterMute, 0) != FMixer.GetMinimum(mcMasterMute);
    FNotice.Show(VolumeNotice(level, muted));
}

} // namespace unMain
