// The picture's composition, the dial's regeneration and the muted look.

#include "Display.h"

#include "Layout.h"
#include "platform/gfx/Blit.h"

#include <iterator>
#include <utility>

namespace window {

using namespace cmpMidiMixer;

namespace {

constexpr const char* NoDeviceText = "No device";

} // namespace

TDisplay::TDisplay(TSkin& skin, TMidiMixer& mixer, const TControlRanges& ranges, TDisplayHost host,
                   TDisplayOptions options)
    : imBuffer(WindowWidth, WindowHeight), imTrebleRem(KnobSize, KnobSize),
      imBassRem(KnobSize, KnobSize), imVolumeRem(KnobSize, KnobSize), FSkin(skin), FMixer(mixer),
      FRanges(ranges), FHost(std::move(host)), FOptions(options) {}

void TDisplay::ComputeDisplayState() {
    TrebleKnobX = FMixer.HasControl(mcTreble)
                      ? ToneKnobX(FMixer.GetValue(mcTreble, 0), FRanges.TrebleStep)
                      : ToneKnobMiddleX;
    BassKnobX = FMixer.HasControl(mcBass) ? ToneKnobX(FMixer.GetValue(mcBass, 0), FRanges.BassStep)
                                          : ToneKnobMiddleX;
    if (FMixer.HasControl(mcMasterVolume)) {
        const TKnobPoint knob = VolumeKnobPosition(
            FMixer.GetValue(mcMasterVolume, 0), FMixer.GetValue(mcMasterVolume, 1),
            FRanges.VolumeMin, FRanges.VolumeMax, FRanges.VolumeStep, FReverse);
        VolumeKnobX = knob.X;
        VolumeKnobY = knob.Y;
    } else {
        VolumeKnobX = VolumeKnobParkedX;
        VolumeKnobY = DialCentreY;
    }
    if (FMixer.HasControl(mcMasterMute))
        FMuted = FMixer.GetValue(mcMasterMute, 0) != FMixer.GetMinimum(mcMasterMute);
}

void TDisplay::ComposeDisplay() {
    gfx::Draw(imBuffer, {0, 0}, FSkin.BkgBitmap);
    gfx::Draw(imBuffer, TrebleGroovePos, FSkin.GrooveBitmap);
    gfx::Draw(imBuffer, BassGroovePos, FSkin.GrooveBitmap);
    DrawMinimizeButton(false);
    DrawPresetRow(false);
    if (FSkin.Options.HasNormalizeButton) DrawNormalizeButton(false);
    DrawMuteButton(false);
    ComputeDisplayState();
    DrawDialAndToneBars();
    ShowTrayIconFor(LooksMuted());
    DrawKnobs(false, true, true);
    SetIndicatorText(RestingText());
    Repaint();
}

void TDisplay::RebuildDial() {
    FSkin.RebuildDialList();
    DrawKnobs(true, false, false);
    DrawDialAndToneBars();
    DrawKnobs(false, true, true);
    SetIndicatorText(IdleText);
}

void TDisplay::ShowMuteState() {
    if (!FMixer.HasControl(mcMasterMute)) return;
    DrawKnobs(true, false, false);
    DrawDialAndToneBars();
    ShowTrayIconFor(FMuted);
    DrawKnobs(false, true, true);
    if (FMuted)
        SetIndicatorText("Muted");
    else
        DrawVolumeKnob(true, true, true, true);
}

void TDisplay::SetDeviceGone(bool gone) {
    if (gone == FDeviceGone) return;
    FDeviceGone = gone;
    DrawKnobs(true, false, false);
    DrawDialAndToneBars();
    ShowTrayIconFor(LooksMuted());
    DrawKnobs(false, true, true);
    if (gone) {
        SetIndicatorText(NoDeviceText);
    } else {
        FollowMixer();
        if (!FMuted) SetIndicatorText(IdleText);
    }
    Repaint();
}

std::string TDisplay::RestingText() const {
    return FDeviceGone ? NoDeviceText : IdleText;
}

void TDisplay::DrawDialAndToneBars() {
    FSkin.ilVolume.Draw(imBuffer, DialPos.X, DialPos.Y, LooksMuted() ? 1 : 0);
    const gfx::TBitmap& bar = LooksMuted() ? FSkin.imToneMuted : FSkin.imTone;
    if (FOptions.ToneBarsAlways || FMixer.HasControl(mcTreble))
        gfx::Draw(imBuffer, TrebleToneBarPos, bar);
    if (FOptions.ToneBarsAlways || FMixer.HasControl(mcBass))
        gfx::Draw(imBuffer, BassToneBarPos, bar);
}

void TDisplay::DrawMinimizeButton(bool pressed) {
    gfx::CopyRect(imBuffer, MinimizeRect.TopLeft(), FSkin.imMinimize,
                  ButtonCell(MinimizeRect, 0, pressed));
}

void TDisplay::DrawStoreButton(bool pressed) {
    gfx::CopyRect(imBuffer, StoreRect.TopLeft(), FSkin.imPresets,
                  ButtonCell(StoreRect, 0, pressed));
}

void TDisplay::DrawPresetButton(int preset, bool pressed) {
    if (preset < 1 || preset > static_cast<int>(std::size(PresetRects))) return;
    const TRect& place = PresetRects[preset - 1];
    gfx::CopyRect(imBuffer, place.TopLeft(), FSkin.imPresets, ButtonCell(place, preset, pressed));
}

void TDisplay::DrawPresetRow(bool storePressed) {
    if (!FSkin.Options.HasPresetButtons) return;
    DrawStoreButton(storePressed);
    for (int preset = 1; preset <= static_cast<int>(std::size(PresetRects)); ++preset)
        DrawPresetButton(preset, false);
}

void TDisplay::DrawNormalizeButton(bool pressed) {
    FSkin.ilNormalize.Draw(imBuffer, NormalizePos.X, NormalizePos.Y, pressed ? 1 : 0);
}

void TDisplay::DrawMuteButton(bool pressed) {
    FSkin.ilMute.Draw(imBuffer, MutePos.X, MutePos.Y, pressed ? 1 : 0);
}

void TDisplay::ShowMutedTrayIcon() {
    if (FHost.ShowTrayIcon) FHost.ShowTrayIcon(true);
}

void TDisplay::ShowOriginalTrayIcon() {
    if (FHost.ShowTrayIcon) FHost.ShowTrayIcon(false);
}

void TDisplay::ShowTrayIconFor(bool muted) {
    if (muted)
        ShowMutedTrayIcon();
    else
        ShowOriginalTrayIcon();
}

void TDisplay::Repaint() {
    FDirty = {};
    if (FHost.Repaint) FHost.Repaint();
}

void TDisplay::RepaintMovedKnobs() {
    const gfx::TRect dirty = FDirty;
    FDirty = {};
    if (dirty.IsEmpty()) return;
    if (FHost.RepaintRect)
        FHost.RepaintRect(dirty);
    else if (FHost.Repaint)
        FHost.Repaint();
}

} // namespace window
