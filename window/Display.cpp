// The picture's composition, the dial's regeneration and the muted look.

#include "Display.h"

#include "Layout.h"
#include "platform/gfx/Blit.h"

#include <iterator>
#include <utility>

namespace window {

namespace {

constexpr const char* NoDeviceText = "No device";

} // namespace

// The skin and the state are kept by reference. The save-unders hold no background until
// ComposeDisplay has drawn the knobs once, so it has to run before anything that restores them.
TDisplay::TDisplay(TSkin& skin, const TMixerState& state, TDisplayHost host,
                   TDisplayOptions options)
    : FSkin(skin), FState(state), FHost(std::move(host)), FOptions(options),
      imBuffer(WindowWidth, WindowHeight), imTrebleRem(KnobSize, KnobSize),
      imBassRem(KnobSize, KnobSize), imVolumeRem(KnobSize, KnobSize) {}

namespace {

// Another program changed the device: nothing the window did itself.
bool FromOutside(const TStateChange& change) {
    // Followed alone may wait for the frame; any sign of the window's own action, a device change
    // or a new output makes the drawing immediate.
    return change.Followed && !change.SetByWindow && !change.Written && !change.Device &&
           !change.Output && !change.TrebleKnob && !change.BassKnob && !change.VolumeKnob &&
           change.Level == TLevel::None;
}

} // namespace

void TDisplay::StateChanged(const TStateChange& change) {
    // Merged before the choice below, so an outside change still waiting is drawn together with
    // this one.
    FUndrawn.Merge(change);
    if (FromOutside(change)) return FDrawFrame.Request();
    FDrawFrame.Cancel();
    DrawChanges();
}

void TDisplay::DrawChanges() {
    // Emptied before drawing, so no change is drawn twice.
    const TStateChange change = std::exchange(FUndrawn, {});
    // A lost or returned device redraws the dial and the knobs and repaints everything, so the
    // remaining flags need no drawing of their own.
    if (change.Device) {
        ShowDevicePresence();
        return;
    }
    // What another program changed is copied with the rest below: most
    // often a knob's square and the indicator, not the whole picture.
    if (change.Followed) FollowMixer();
    // The knobs move without text here; the indicator's text comes from the level below.
    if (change.TrebleKnob) DrawTrebleKnob(true, true, true, false);
    if (change.BassKnob) DrawBassKnob(true, true, true, false);
    if (change.VolumeKnob) DrawVolumeKnob(true, true, true, false);
    switch (change.Level) {
    case TLevel::Treble:
        ShowTrebleLevel();
        break;
    case TLevel::Bass:
        ShowBassLevel();
        break;
    case TLevel::Volume:
        ShowVolumeLevel();
        break;
    case TLevel::None:
        break;
    }
    // Set after the level, so when both changed the output's name is the text that stays. It is
    // cut to the indicator's cells, and an empty name leaves the text alone.
    if (change.Output) {
        const std::string name = FState.OutputName.substr(0, IndicatorCells);
        if (!name.empty()) SetIndicatorText(name);
    }
    RepaintMovedKnobs();
}

void TDisplay::ComposeDisplay() {
    gfx::Draw(imBuffer, {0, 0}, FSkin.Pictures().BkgBitmap);
    gfx::Draw(imBuffer, TrebleGroovePos, FSkin.Pictures().GrooveBitmap);
    gfx::Draw(imBuffer, BassGroovePos, FSkin.Pictures().GrooveBitmap);
    DrawMinimizeButton(false);
    DrawPresetRow(false);
    if (FSkin.Options.HasNormalizeButton) DrawNormalizeButton(false);
    DrawMuteButton(false);
    DrawDialAndToneBars();
    ShowTrayIconFor(LooksMuted());
    // No restore here: the background was just drawn afresh, and old save-unders would put stale
    // squares on it. The knobs come last so that what they save is the finished picture.
    DrawKnobs(false, true, true);
    SetIndicatorText(RestingText());
    Repaint();
}

void TDisplay::RebuildDial() {
    FSkin.RebuildDialList();
    // The knobs are lifted off with the old background first, then saved and drawn again over the
    // new dial. Saving before the dial is drawn would bring back old colours at the next move.
    DrawKnobs(true, false, false);
    DrawDialAndToneBars();
    DrawKnobs(false, true, true);
    SetIndicatorText(FIdleText);
}

void TDisplay::ShowMuteState() {
    if (!FState.Controls.Mute) return;
    // The dial and the tone bars look different only when muted; drawn again
    // in the look they have, they would come out as they are.
    if (FDialDrawnMuted != LooksMuted()) {
        DrawKnobs(true, false, false);
        DrawDialAndToneBars();
        DrawKnobs(false, true, true);
    }
    ShowTrayIconFor(FState.Muted);
    // Unmuting draws the volume knob with its text, which replaces "Muted" in the indicator.
    if (FState.Muted)
        SetIndicatorText("Muted");
    else
        DrawVolumeKnob(true, true, true, true);
}

void TDisplay::ShowDevicePresence() {
    DrawKnobs(true, false, false);
    DrawDialAndToneBars();
    ShowTrayIconFor(LooksMuted());
    DrawKnobs(false, true, true);
    if (FState.DeviceGone) {
        SetIndicatorText(NoDeviceText);
    } else {
        // The values may differ after the device's return, so the knobs are placed anew before the
        // idle text is set.
        FollowMixer();
        if (!FState.Muted) SetIndicatorText(FIdleText);
    }
    Repaint();
}

std::string TDisplay::RestingText() const {
    return FState.DeviceGone ? NoDeviceText : FIdleText;
}

void TDisplay::DrawDialAndToneBars() {
    const TSkinPictures& pictures = FSkin.Pictures();
    // The image list holds the normal dial at 0 and the muted one at 1.
    pictures.ilVolume.Draw(imBuffer, DialPos.X, DialPos.Y, LooksMuted() ? 1 : 0);
    const gfx::TBitmap& bar = LooksMuted() ? pictures.imToneMuted : pictures.imTone;
    if (FOptions.ToneBarsAlways || FState.Controls.Treble)
        gfx::Draw(imBuffer, TrebleToneBarPos, bar);
    if (FOptions.ToneBarsAlways || FState.Controls.Bass) gfx::Draw(imBuffer, BassToneBarPos, bar);
    // Remembered so that ShowMuteState can skip the redraw while the look stays the same.
    FDialDrawnMuted = LooksMuted();
    // Only marked, not copied: the caller's Repaint or the next requested copy takes these areas
    // to the window.
    MarkChanged(
        gfx::Bounds(DialPos.X, DialPos.Y, pictures.ilVolume.Width(), pictures.ilVolume.Height()));
    MarkChanged(gfx::Bounds(TrebleToneBarPos.X, TrebleToneBarPos.Y, bar.Width(), bar.Height()));
    MarkChanged(gfx::Bounds(BassToneBarPos.X, BassToneBarPos.Y, bar.Width(), bar.Height()));
}

void TDisplay::DrawMinimizeButton(bool pressed) {
    gfx::CopyRect(imBuffer, MinimizeRect.TopLeft(), FSkin.Pictures().imMinimize,
                  ButtonCell(MinimizeRect, 0, pressed));
}

void TDisplay::DrawStoreButton(bool pressed) {
    gfx::CopyRect(imBuffer, StoreRect.TopLeft(), FSkin.Pictures().imPresets,
                  ButtonCell(StoreRect, 0, pressed));
}

void TDisplay::DrawPresetButton(int preset, bool pressed) {
    // Presets count from 1 and the rectangles from 0, while Store has cell 0 of the shared
    // picture: preset 3 is placed by PresetRects[2] and cut from cell 3. Numbers outside the range
    // draw nothing.
    if (preset < 1 || preset > static_cast<int>(std::size(PresetRects))) return;
    const TRect& place = PresetRects[preset - 1];
    gfx::CopyRect(imBuffer, place.TopLeft(), FSkin.Pictures().imPresets,
                  ButtonCell(place, preset, pressed));
}

void TDisplay::DrawPresetRow(bool storePressed) {
    if (!FSkin.Options.HasPresetButtons) return;
    DrawStoreButton(storePressed);
    for (int preset = 1; preset <= static_cast<int>(std::size(PresetRects)); ++preset)
        DrawPresetButton(preset, false);
}

void TDisplay::DrawNormalizeButton(bool pressed) {
    FSkin.Pictures().ilNormalize.Draw(imBuffer, NormalizePos.X, NormalizePos.Y, pressed ? 1 : 0);
}

void TDisplay::DrawMuteButton(bool pressed) {
    FSkin.Pictures().ilMute.Draw(imBuffer, MutePos.X, MutePos.Y, pressed ? 1 : 0);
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
    // The whole buffer is copied, so the gathered rectangle and the copy waiting for it are no
    // longer needed.
    FDirty = {};
    FCopyFrame.Cancel();
    if (FHost.Repaint) FHost.Repaint();
}

void TDisplay::RepaintMovedKnobs() {
    // The empty rectangle adds nothing; the call only asks for a copy of what the drawing has
    // marked.
    CopyToWindow({});
}

void TDisplay::MarkChanged(const gfx::TRect& rect) {
    // One rectangle covers all changes: 7x7 squares at (10,20) and (30,20) become one area 27 wide
    // and 7 high.
    FDirty = gfx::Union(FDirty, rect);
}

void TDisplay::CopyToWindow(const gfx::TRect& rect) {
    MarkChanged(rect);
    if (!FDirty.IsEmpty()) FCopyFrame.Post();
}

void TDisplay::CopyNow() {
    // This copy takes the place of a waiting one, and the limiter is told that it ran.
    FCopyFrame.Cancel();
    FCopyFrame.Ran();
    CopyChanged();
}

void TDisplay::CopyChanged() {
    // Cleared before the host is called, so anything marked during that call is kept for the next
    // copy.
    const gfx::TRect dirty = std::exchange(FDirty, {});
    if (dirty.IsEmpty()) return;
    // A host without RepaintRect gets a copy of the whole buffer instead.
    if (FHost.RepaintRect)
        FHost.RepaintRect(dirty);
    else if (FHost.Repaint)
        FHost.Repaint();
}

} // namespace window
