#pragma once
// The window's picture: the off-screen buffer, its full composition, the
// three knobs drawn with save-under, the muted look and the indicator,
// all drawn from the mixer state; it asks no mixer. Everything draws into
// imBuffer; the window only copies it.

#include "MixerState.h"
#include "Skin.h"
#include "StateChange.h"
#include "platform/eventloop/FrameLimiter.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace window {

// What the display asks of the window that shows it.
struct TDisplayHost {
    std::function<void()> Repaint;                      // copy the whole buffer now
    std::function<void(const gfx::TRect&)> RepaintRect; // copy one rectangle now
    std::function<void(bool muted)> ShowTrayIcon;       // muted or original design
    std::function<void()> IndicatorTextChanged;         // the next tick has work again
    std::function<void()> IndicatorCaptionChanged;      // another text was set (maybe the same)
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
    // Draws what `state` says; the state's owner keeps it alive.
    TDisplay(TSkin& skin, const TMixerState& state, TDisplayHost host,
             TDisplayOptions options = {});

    // Follows a change of the state: moves the knobs it placed, names the
    // level written, follows the device's values, its loss and its return.
    // The window's own changes are drawn at once; another program's at most
    // once a display frame, the newest state (the first after a quiet
    // frame at once). Any change drawn takes along one still waiting.
    void StateChanged(const TStateChange& change);

    void DrawTrebleKnob(bool restore, bool save, bool draw, bool showText);
    void DrawBassKnob(bool restore, bool save, bool draw, bool showText);
    void DrawVolumeKnob(bool restore, bool save, bool draw, bool showText);
    // The level each control's value stands at, in the indicator.
    void ShowTrebleLevel();
    void ShowBassLevel();
    void ShowVolumeLevel();
    void ShowMuteState(); // the caller repaints
    // The text the indicator rests on: the idle text, or that the device is gone.
    std::string RestingText() const;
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
    // update is a few small rectangles, not the whole picture. The copy is
    // made once the event that drew is handled, and at most once a display
    // frame: a drag's moves come faster than the screen shows them.
    void RepaintMovedKnobs();

    // The buffer (80x134, always the complete current picture) as the
    // window's paint handler copies it.
    const gfx::TBitmap& Buffer() const { return imBuffer; }
    // The indicator: the text as shown (upper case, one byte per character,
    // doubled when long) and its 1-based scroll position.
    const std::string& IndicatorText() const { return FIndicatorText; }
    int IndicatorPos() const { return FIndicatorPos; }
    // The indicator's text as it was last set, whole and unscrolled.
    const std::string& IndicatorCaption() const { return FIndicatorCaption; }
    // The text shown when nothing else is.
    const std::string& IdleText() const { return FIdleText; }
    void SetIdleText(std::string text) { FIdleText = std::move(text); }
    // Where each knob was last drawn and saved under.
    const TKnobPlaces& DrawnKnobs() const { return FOld; }

private:
    // Draws every change that has come since the last drawing.
    void DrawChanges();
    // Knobs and the muted look from the device's values.
    void FollowMixer();
    // While the mixer's device is gone the window shows the muted look and
    // says so in the indicator; its return redraws from the device.
    void ShowDevicePresence();
    void DrawDialAndToneBars();
    void DrawKnobs(bool restore, bool save, bool draw);
    void MoveKnob(gfx::TPoint from, gfx::TPoint to, gfx::TBitmap& saveUnder, bool restore,
                  bool save, bool draw);
    void ShowTrayIconFor(bool muted);
    // The 13 cells of the indicator into the buffer, then to the window.
    void DrawIndicator(std::string_view cells);
    // The muted look: muted, or no device to play on.
    bool LooksMuted() const { return FState.Muted || FState.DeviceGone; }

    TSkin& FSkin;
    const TMixerState& FState;
    TDisplayHost FHost;
    TDisplayOptions FOptions;
    gfx::TBitmap imBuffer;
    gfx::TBitmap imTrebleRem, imBassRem, imVolumeRem; // 7x7 save-unders
    TKnobPlaces FOld;                                 // where the knobs were last saved under
    std::string FIndicatorText;
    std::string FIndicatorCaption;
    int FIndicatorPos = 1;
    std::string FIdleText;
    bool FLastTickFromStart = false; // the last tick drew from position 1
    // Adds `rect` to what the next copy takes.
    void MarkChanged(const gfx::TRect& rect);
    // The same, and asks for that copy.
    void CopyToWindow(const gfx::TRect& rect);
    void CopyChanged();
    void CopyNow();

    gfx::TRect FDirty;                   // what changed in the buffer since the last copy
    std::optional<bool> FDialDrawnMuted; // the look the dial was last drawn in
    TStateChange FUndrawn;               // changes waiting for the frame's end
    // Another program's changes are drawn and copied at once, at most once a
    // frame; the window's own are drawn at once and copied with the others
    // of their frame.
    eventloop::TFrameLimiter FDrawFrame{[this] {
        DrawChanges();
        CopyNow();
    }};
    eventloop::TFrameLimiter FCopyFrame{[this] { CopyChanged(); }};
};

} // namespace window
