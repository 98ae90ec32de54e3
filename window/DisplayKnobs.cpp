// The three knobs, each moved with save-under: the buffer's pixels under a
// knob are kept in its 7x7 save-under so that moving it costs three small
// copies and one masked draw.

#include "Display.h"

#include "platform/gfx/Blit.h"

#include <string>

namespace window {

using namespace cmpMidiMixer;

namespace {

constexpr const char* TrebleTextPrefix = "Treble ";
constexpr const char* BassTextPrefix = "Bass ";
constexpr const char* VolumeTextPrefix = "Volume ";
// Shown as a blank and "dB": the font's "@" is a small d.
constexpr const char* DecibelSuffix = " @B";

gfx::TPoint TrebleKnobPicture(int x) {
    return {x - ToneKnobPictureOffset, TrebleTrackRect.Top};
}

gfx::TPoint BassKnobPicture(int x) {
    return {x - ToneKnobPictureOffset, BassTrackRect.Top};
}

gfx::TPoint VolumeKnobPicture(int x, int y) {
    return {x - VolumeKnobPictureOffset, y - VolumeKnobPictureOffset};
}

std::string ToneText(const char* prefix, int level) {
    return prefix + std::to_string(level) + DecibelSuffix;
}

} // namespace

void TDisplay::MoveKnob(gfx::TPoint from, gfx::TPoint to, gfx::TBitmap& saveUnder, bool restore,
                        bool save, bool draw) {
    if (restore) gfx::Draw(imBuffer, from, saveUnder);
    if (save)
        gfx::CopyRect(saveUnder, {0, 0}, imBuffer, gfx::Bounds(to.X, to.Y, KnobSize, KnobSize));
    if (draw) FSkin.ilKnob.Draw(imBuffer, to.X, to.Y, 0);
    if (restore) FDirty = gfx::Union(FDirty, gfx::Bounds(from.X, from.Y, KnobSize, KnobSize));
    if (draw) FDirty = gfx::Union(FDirty, gfx::Bounds(to.X, to.Y, KnobSize, KnobSize));
}

void TDisplay::DrawTrebleKnob(bool restore, bool save, bool draw, bool showText) {
    if (!FMixer.HasControl(mcTreble)) return;
    MoveKnob(TrebleKnobPicture(OldTrebleKnobX), TrebleKnobPicture(TrebleKnobX), imTrebleRem,
             restore, save, draw);
    OldTrebleKnobX = TrebleKnobX;
    if (showText) ShowTrebleLevel();
}

void TDisplay::DrawBassKnob(bool restore, bool save, bool draw, bool showText) {
    if (!FMixer.HasControl(mcBass)) return;
    MoveKnob(BassKnobPicture(OldBassKnobX), BassKnobPicture(BassKnobX), imBassRem, restore, save,
             draw);
    OldBassKnobX = BassKnobX;
    if (showText) ShowBassLevel();
}

void TDisplay::DrawVolumeKnob(bool restore, bool save, bool draw, bool showText) {
    if (!FMixer.HasControl(mcMasterVolume)) return;
    MoveKnob(VolumeKnobPicture(OldVolumeKnobX, OldVolumeKnobY),
             VolumeKnobPicture(VolumeKnobX, VolumeKnobY), imVolumeRem, restore, save, draw);
    OldVolumeKnobX = VolumeKnobX;
    OldVolumeKnobY = VolumeKnobY;
    if (showText) ShowVolumeLevel();
}

void TDisplay::ShowTrebleLevel() {
    SetIndicatorText(ToneText(TrebleTextPrefix, ToneLevel(FMixer.GetValue(mcTreble, 0),
                                                          FRanges.TrebleMin, FRanges.TrebleMax)));
}

void TDisplay::ShowBassLevel() {
    SetIndicatorText(ToneText(
        BassTextPrefix, ToneLevel(FMixer.GetValue(mcBass, 0), FRanges.BassMin, FRanges.BassMax)));
}

void TDisplay::ShowVolumeLevel() {
    SetIndicatorText(VolumeTextPrefix +
                     std::to_string(VolumeLevel(FMixer.GetValue(mcMasterVolume, 0),
                                                FMixer.GetValue(mcMasterVolume, 1),
                                                FRanges.VolumeMin, FRanges.VolumeMax)));
}

void TDisplay::FollowMixer() {
    ComputeDisplayState();
    DrawKnobs(true, true, true);
    ShowMuteState();
}

void TDisplay::DrawKnobs(bool restore, bool save, bool draw) {
    DrawTrebleKnob(restore, save, draw, false);
    DrawBassKnob(restore, save, draw, false);
    DrawVolumeKnob(restore, save, draw, false);
}

void TDisplay::DrawKnobsInPlace() {
    DrawKnobs(false, false, true);
}

} // namespace window
