#pragma once
// The window's picture: the off-screen buffer, its full composition, the
// three knobs drawn with save-under, the muted look and the indicator.
// Everything draws into imBuffer; the window only copies it.

#include "ControlRanges.h"
#include "KnobMapping.h"
#include "Skin.h"
#include "mixer/cmpMidiMixer.h"

#include <functional>
#include <string>
#include <string_view>

namespace window {

// What the display asks of the window that shows it.
struct TDisplayHost {
    std::function<void()> Repaint;                      // copy the whole buffer now
    std::function<void(const gfx::TRect&)> RepaintRect; // copy one rectangle now
    std::function<void(bool muted)> ShowTrayIcon;       // muted or original design
    std::function<void()> IndicatorTextChanged;         // the next tick has work again
};

// What differs between the editions' displays; which buttons there are
// follows the skin's options.
struct TDisplayOptions {
    bool ScrollingIndicator = true; // the free edition draws its 13 cells at once
    bool ToneBarsAlways = false;    // the free edition draws them without the controls
};
constexpr TDisplayOptions FreeDisplayOptions{.ScrollingIndicator = false, .ToneBarsAlways = true};

class TDisplay {
public:
    TDisplay(TSkin& skin, cmpMidiMixer::TMidiMixer& mixer, const TControlRanges& ranges,
             TDisplayHost host, TDisplayOptions options = {});

    gfx::TBitmap imBuffer; // 80x134, always the complete current picture

    // Knob state: slider knob x, dial knob centre, and where each was last saved.
    int TrebleKnobX = 0, BassKnobX = 0, VolumeKnobX = 0, VolumeKnobY = 0;
    int OldTrebleKnobX = 0, OldBassKnobX = 0, OldVolumeKnobX = 0, OldVolumeKnobY = 0;
    gfx::TBitmap imTrebleRem, imBassRem, imVolumeRem; // 7x7 save-unders
    bool FMuted = false;
    bool FReverse = false;

    // Indicator: the text as shown (upper case, one byte per character,
    // doubled when long), its 1-based scroll position, and the text shown
    // when nothing else is.
    std::string IndicatorText;
    int IndicatorPos = 1;
    std::string IdleText;

    void ComputeDisplayState();
    void DrawTrebleKnob(bool restore, bool save, bool draw, bool showText);
    void DrawBassKnob(bool restore, bool save, bool draw, bool showText);
    void DrawVolumeKnob(bool restore, bool save, bool draw, bool showText);
    // The level each control's cached value stands at, in the indicator.
    void ShowTrebleLevel();
    void ShowBassLevel();
    void ShowVolumeLevel();
    void ShowMuteState(); // the caller repaints
    // While the mixer's device is gone the window shows the muted look and
    // says so in the indicator; its return redraws from the device. Repaints.
    void SetDeviceGone(bool gone);
    bool DeviceGone() const { return FDeviceGone; }
    // The text the indicator rests on: the idle text, or that the device is gone.
    std::string RestingText() const;
    // Knobs and the muted look from the device's values; the caller repaints.
    void FollowMixer();
    void ComposeDisplay(); // repaints
    void RebuildDial();    // does not repaint
    // Takes effect at the next tick; the free edition's draws at once.
    void SetIndicatorText(const std::string& text);
    void IndicatorTick(); // the 200 ms indicator timer: draw and copy IndicatorRect
    // A text of up to 13 characters stands still: once drawn, further ticks
    // would draw the same picture until the text changes.
    bool IndicatorAtRest() const;
    void ShowMutedTrayIcon();
    void ShowOriginalTrayIcon();

    // Button pictures, raised or pressed, into the buffer.
    void DrawMinimizeButton(bool pressed);
    void DrawStoreButton(bool pressed);
    void DrawPresetButton(int preset, bool pressed); // preset 1..4
    // Store and the four presets raised; Store pressed while store mode is armed.
    void DrawPresetRow(bool storePressed);
    void DrawNormalizeButton(bool pressed);
    void DrawMuteButton(bool pressed);
    // Draws the three knobs where they stand, without save or restore
    // (after the slider colour changed).
    void DrawKnobsInPlace();

    // Copies the whole buffer to the window now.
    void Repaint();
    // Copies only what the knobs moved over since the last copy: a drag's
    // update is a few small rectangles, not the whole picture.
    void RepaintMovedKnobs();

    // The buffer as the window's paint handler copies it.
    const gfx::TBitmap& Buffer() const { return imBuffer; }

private:
    void DrawDialAndToneBars();
    void DrawKnobs(bool restore, bool save, bool draw);
    void MoveKnob(gfx::TPoint from, gfx::TPoint to, gfx::TBitmap& saveUnder, bool restore,
                  bool save, bool draw);
    void ShowTrayIconFor(bool muted);
    // The 13 cells of the indicator into the buffer, then to the window.
    void DrawIndicator(std::string_view cells);
    TSkin& FSkin;
    cmpMidiMixer::TMidiMixer& FMixer;
    const TControlRanges& FRanges;
    TDisplayHost FHost;
    TDisplayOptions FOptions;
    bool FLastTickFromStart = false; // the last tick drew from position 1
    bool FDeviceGone = false;
    gfx::TRect FDirty; // where knobs moved since the last copy
    // The muted look: muted, or no device to play on.
    bool LooksMuted() const { return FMuted || FDeviceGone; }
};

} // namespace window
