// The three knobs, each moved with save-under: the buffer's pixels under a
// knob are kept in its 7x7 save-under so that moving it costs three small
// copies and one masked draw.

#include "Display.h"

#include "platform/gfx/Blit.h"

#include <string>

namespace window {

namespace {

constexpr const char* TrebleTextPrefix = "Treble ";
constexpr const char* BassTextPrefix = "Bass ";
constexpr const char* VolumeTextPrefix = "Volume ";
// Shown as a blank and "dB": the font's "@" is a small d.
constexpr const char* DecibelSuffix = " @B";

// A slider knob moves sideways only, so just x comes from the knob's position and y stays at the
// track's top.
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

// The order restore, save, draw matters: when the old and new squares overlap, saving first would
// catch pixels of the old knob in saveUnder, and the next move would paint them back as
// background. Restoring needs `from` to be the place saveUnder was last filled from.
void TDisplay::MoveKnob(gfx::TPoint from, gfx::TPoint to, gfx::TBitmap& saveUnder, bool restore,
                        bool save, bool draw) {
    if (restore) gfx::Draw(imBuffer, from, saveUnder);
    if (save)
        gfx::CopyRect(saveUnder, {0, 0}, imBuffer, gfx::Bounds(to.X, to.Y, KnobSize, KnobSize));
    if (draw) FSkin.Pictures().ilKnob.Draw(imBuffer, to.X, to.Y, 0);
    // Both squares are marked, since the old one now shows background and the new one the knob.
    if (restore) MarkChanged(gfx::Bounds(from.X, from.Y, KnobSize, KnobSize));
    if (draw) MarkChanged(gfx::Bounds(to.X, to.Y, KnobSize, KnobSize));
}

// Does nothing without a treble control, leaving the old position and the save-under as they were.
void TDisplay::DrawTrebleKnob(bool restore, bool save, bool draw, bool showText) {
    if (!FState.Controls.Treble) return;
    const int x = FState.Knobs.TrebleX;
    MoveKnob(TrebleKnobPicture(FOld.TrebleX), TrebleKnobPicture(x), imTrebleRem, restore, save,
             draw);
    // Remembered even when nothing was drawn, because the next restore puts the save-under back at
    // this position.
    FOld.TrebleX = x;
    if (showText) ShowTrebleLevel();
}

void TDisplay::DrawBassKnob(bool restore, bool save, bool draw, bool showText) {
    if (!FState.Controls.Bass) return;
    const int x = FState.Knobs.BassX;
    MoveKnob(BassKnobPicture(FOld.BassX), BassKnobPicture(x), imBassRem, restore, save, draw);
    FOld.BassX = x;
    if (showText) ShowBassLevel();
}

void TDisplay::DrawVolumeKnob(bool restore, bool save, bool draw, bool showText) {
    if (!FState.Controls.Volume) return;
    const TKnobPoint knob = FState.Knobs.Volume;
    MoveKnob(VolumeKnobPicture(FOld.Volume.X, FOld.Volume.Y), VolumeKnobPicture(knob.X, knob.Y),
             imVolumeRem, restore, save, draw);
    FOld.Volume = knob;
    if (showText) ShowVolumeLevel();
}

void TDisplay::ShowTrebleLevel() {
    // With a range of 0 to 65535, a value of 32768 gives level 0, and a value of 0 gives "Treble
    // -14 @B", which fills the 13 cells exactly.
    const TControlRange& r = FState.Ranges.Treble;
    SetIndicatorText(ToneText(TrebleTextPrefix, ToneLevel(FState.Treble, r.Min, r.Max)));
}

void TDisplay::ShowBassLevel() {
    const TControlRange& r = FState.Ranges.Bass;
    SetIndicatorText(ToneText(BassTextPrefix, ToneLevel(FState.Bass, r.Min, r.Max)));
}

void TDisplay::ShowVolumeLevel() {
    const TControlRange& r = FState.Ranges.Volume;
    SetIndicatorText(
        VolumeTextPrefix +
        std::to_string(VolumeLevel(FState.Volume.Left, FState.Volume.Right, r.Min, r.Max)));
}

// Moves the knobs without writing their level texts to the indicator.
void TDisplay::FollowMixer() {
    DrawKnobs(true, true, true);
    ShowMuteState();
}

void TDisplay::DrawKnobs(bool restore, bool save, bool draw) {
    DrawTrebleKnob(restore, save, draw, false);
    DrawBassKnob(restore, save, draw, false);
    DrawVolumeKnob(restore, save, draw, false);
}

// Paints over what is there without refreshing the save-unders, so the knob positions must still
// be those last saved.
void TDisplay::DrawKnobsInPlace() {
    DrawKnobs(false, false, true);
}

} // namespace window
