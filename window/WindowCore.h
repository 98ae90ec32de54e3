#pragma once
// The window both editions are: its components, the mixer with its one
// writer, the skin and the picture, the pointer, the tray icon's clicks,
// the wheel and the middle button, hiding to the tray and showing again,
// and the paint. Each edition's TfmMain is one of these and adds only
// what is its own, through the options it passes and the hooks below.

#include "AccessibleWindow.h"
#include "Display.h"
#include "Interaction.h"
#include "MixerController.h"
#include "ProgramTexts.h"
#include "Skin.h"
#include "TrayClicks.h"
#include "TrayPictures.h"
#include "WindowComponents.h"
#include "WindowShape.h"
#include "mixer/cmpMidiMixer.h"
#include "platform/eventloop/PostedCall.h"
#include "platform/vcl/Application.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace window {

// What differs between the editions' windows.
struct TWindowEdition {
    const char* Caption;  // the form's caption, and the program's name in messages
    const char* HelpName; // its help pages: share/<HelpName>/help
    TSkinOptions Skin = {};
    TDisplayOptions Display = {};
    TInteractionOptions Interaction = {};
};

class TWindowCore {
public:
    // `actions` are the edition's own; Minimize is the window's.
    TWindowCore(vcl::TApplication& application, mm::TMixerSystem& mixers,
                const TWindowEdition& edition, TInteractionActions actions);
    virtual ~TWindowCore();
    TWindowCore(const TWindowCore&) = delete;
    TWindowCore& operator=(const TWindowCore&) = delete;

    TWindowComponents& Components() { return C; }
    const TWindowComponents& Components() const { return C; }
    const TDisplay& Display() const { return FDisplay; }
    // The mixer as the window shows it.
    const TMixerState& State() const { return FController.State(); }
    const TControlRanges& Ranges() const { return State().Ranges; }

    // The form's events.
    void FormPaint(vcl::TRect rect, vcl::TPaintCanvas& canvas);
    void FormMouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseMove(vcl::TShiftState shift, int x, int y);
    void FormMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseLeave();
    void FormMouseWheel(int delta, int x, int y);
    // F1 asks for the help's contents.
    virtual void FormKeyDown(int key);
    bool FormCloseQuery();
    void miExitClick();

    void ToggleMute();
    void miMuteClick();
    void MixerControlChange(vcl::TComponent* sender, cmpMidiMixer::TMixerControlType control);

    // The tray icon and the window's place.
    void TrayIconClick(vcl::TMouseButton button, int x, int y);
    void TrayIconDblClick();
    void tmDoubleClickTimer();
    void miMinimizeClick();
    void MinimizeToTray();
    void RestoreFromTray();
    void ApplicationMinimize();
    void ShowMutedTrayIcon();
    void ShowOriginalTrayIcon();
    // Hidden to the tray (or the taskbar), as the menu's "Restore" says.
    bool Hidden() const { return FHidden; }

    // Other programs and the about box.
    void miMixerClick();
    void LaunchApplication();
    void miAboutClick();

protected:
    // A settled single click on the tray icon: hide or show the window.
    virtual void TraySingleClick() { miMinimizeClick(); }
    // A settled double click: start the mixer program.
    virtual void TrayDoubleClick() { LaunchApplication(); }
    // Where the pointer was at a click on the tray icon.
    virtual void NoteTrayClick(int /*x*/, int /*y*/) {}
    // Where a window shown from the tray stands; nothing keeps its place.
    virtual std::optional<TWindowPlace> RestorePlace() const { return std::nullopt; }
    // Hidden by MinimizeToTray, and shown again.
    virtual void WindowHidden() {}
    virtual void WindowShown() {}
    virtual std::string LaunchCommand() const { return DefaultPopupMenuCommand; }
    virtual void ShowAboutBox() = 0;
    // The tray icon's design, muted or not.
    virtual int TrayDesign(bool /*muted*/) const { return DefaultTrayDesign; }
    // After the display followed a change of the mixer state.
    virtual void FollowState(const TStateChange& /*change*/) {}
    // The indicator has a new text to draw.
    virtual void IndicatorTextChanged() {}

    // Start-up steps both editions take. Builds Minimize, "-", Mute and
    // the mixer item; then the about item, "-" and Exit.
    void BuildMenuTop();
    void BuildMenuBottom();
    // Without a sound card: says so and ends the program; false then.
    bool SoundCardFound(bool found);
    // The application's hint and minimize events, and the help pages.
    void WireApplication();
    // The window's size and outline.
    void ShapeWindow();
    // Where the desktop has no tray: says so once; false then.
    bool TrayFound();
    // Shown again, from the tray or the taskbar.
    void WindowRestored();
    void HelpContents();
    // Runs `steps` once the window's first picture is on the screen, or a
    // moment after start-up where none comes: what the first picture does
    // not need (the tray icons) does not delay it.
    void AfterFirstPicture(std::function<void()> steps);

    vcl::TApplication& FApplication;
    mm::TMixerSystem& FMixers;
    TWindowComponents C;
    cmpMidiMixer::TMidiMixer FMixer;
    TMixerController FController;
    TSkin FSkin;
    TDisplay FDisplay;
    TTrayPictures FTrayPictures;
    TInteraction FInteraction;
    TTrayClicks FTrayClicks;
    // The picture's controls as assistive tools see them.
    TAccessibleWindow FAccessible;

private:
    const TWindowEdition FEdition;
    std::function<void()> FAfterFirstPicture;
    eventloop::TPostedCall FFirstPictureShown{[this] {
        if (auto steps = std::exchange(FAfterFirstPicture, {})) steps();
    }};
    // The one place every change of the mixer state arrives.
    void StateChanged(const TStateChange& change);
    TDisplayHost MakeDisplayHost();
    void WireComponents();

    bool FHidden = false;
};

} // namespace window
