// The free edition's form: its components, menu and the wiring of every
// event to its handler.

#include "unMain.h"

#include "window/FormEvents.h"

#include "window/HintTexts.h"
#include "window/ProgramTexts.h"

namespace korvanefree::unMain {

// The controller's callback names FDisplay, which is itself built from the controller's state.
// Capturing this puts that use off until a change is reported, so none may be reported before
// FDisplay exists.
TfmMain::TfmMain(vcl::TApplication& application, mm::TMixerSystem& mixers)
    : FApplication(application), FMixers(mixers), FMixer(mixers),
      FController(FMixer,
                  [this](const window::TStateChange& change) { FDisplay.StateChanged(change); }),
      FSkin(window::FreeSkinOptions),
      FDisplay(FSkin, FController.State(), MakeDisplayHost(), window::FreeDisplayOptions),
      FInteraction(application, C.Form, FController, FDisplay,
                   {window::FreeHitRegions, window::FreeHintTexts},
                   {.Minimize = [this] { MinimizeToTray(); }}),
      FTrayClicks(C.tmDoubleClick, [this](bool doubleClick) {
          // A single click always shows the window; a double click starts the mixer.
          if (doubleClick)
              LaunchApplication();
          else
              RestoreFromTray();
      }) {
    C.Form.SetCaption(ProgramName);
    FController.Load();
    // Must come before any event can arrive: the tray methods dereference C.miMinimize, which is
    // set here.
    BuildMainMenu();
    WireComponents();
    FormCreate();
}

TfmMain::~TfmMain() {
    FormDestroy();
    // These handlers capture this; clearing them keeps a late mixer notification from calling into
    // a form whose members are being destroyed.
    FMixer.OnControlChange = {};
    FMixer.OnDeviceChange = {};
    FMixer.OnOutputChange = {};
}

// Runs while FDisplay is being initialised, so it only packs up callbacks; the form, tray icon and
// pictures are touched when the display calls them.
window::TDisplayHost TfmMain::MakeDisplayHost() {
    return {[this] { C.Form.Repaint(); },
            [this](const gfx::TRect& r) { C.Form.RepaintRect(r); },
            [this](bool muted) {
                C.TrayIcon.SetIcon(FTrayPictures.Icon(muted, window::DefaultTrayDesign));
            },
            {}};
}

void TfmMain::BuildMainMenu() {
    // The caption doubles as state: miMinimizeClick restores the window when it reads "Restore"
    // and hides it otherwise, so this text has to match the one WindowRestored puts back.
    C.miMinimize = &C.MainMenu.Add("Minimize", [this] { miMinimizeClick(); });
    C.MainMenu.Add("-");
    C.miMute = &C.MainMenu.Add("Mute", [this] { ToggleMute(); });
    C.miMixer = &C.MainMenu.Add("Mixer", [this] { miMixerClick(); });
    C.MainMenu.Add("-");
    C.miAbout = &C.MainMenu.Add("About...", [this] { miAboutClick(); });
    C.MainMenu.Add("-");
    C.miExit = &C.MainMenu.Add("Exit", [this] { miExitClick(); });
}

void TfmMain::WireComponents() {
    vcl::TForm& form = C.Form;
    // Form and tray icon share one menu object, so a caption changed by hiding or restoring shows
    // in both.
    form.SetPopupMenu(&C.MainMenu);
    window::WireFormEvents(form, *this);
    // There is no key-up handler.
    form.OnClose = [this] { FApplication.Terminate(); };
    // Resets the menu caption also when the window comes back without passing through
    // RestoreFromTray.
    form.OnRestore = [this] { WindowRestored(); };
    FMixer.OnControlChange = [this](vcl::TComponent* sender,
                                    cmpMidiMixer::TMixerControlType control) {
        MixerControlChange(sender, control);
    };
    FMixer.OnDeviceChange = [this](vcl::TComponent*) { FController.MixerDeviceChange(); };
    FMixer.OnOutputChange = [this](vcl::TComponent*) { FController.MixerOutputChange(); };

    C.tmDoubleClick.OnTimer = [this] { tmDoubleClickTimer(); };
    C.TrayIcon.SetHint(window::IdleIndicatorText);
    C.TrayIcon.SetPopupMenu(&C.MainMenu);
    C.TrayIcon.OnClick = [this](vcl::TMouseButton button, int, int) {
        // The middle button mutes at once, without waiting for a double click.
        if (button == vcl::TMouseButton::mbMiddle)
            ToggleMute();
        else
            TrayIconClick();
    };
    C.TrayIcon.OnWheel = [this](int delta) { FInteraction.TrayIconWheel(delta); };
    // Both click events end in the same FTrayClicks.TrayClick. The helper, together with
    // tmDoubleClick, decides which kind it was and hands the answer to the callback given in the
    // constructor.
    C.TrayIcon.OnDblClick = [this] { TrayIconDblClick(); };
}

void TfmMain::FormMouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    FInteraction.FormMouseDown(button, shift, x, y);
}

void TfmMain::FormMouseMove(vcl::TShiftState shift, int x, int y) {
    FInteraction.FormMouseMove(shift, x, y);
}

void TfmMain::FormMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    FInteraction.FormMouseUp(button, shift, x, y);
}

void TfmMain::FormMouseLeave() {
    FInteraction.FormMouseLeave();
}

void TfmMain::FormMouseWheel(int delta, int x, int y) {
    FInteraction.FormMouseWheel(delta, x, y);
}

void TfmMain::ToggleMute() {
    FController.ToggleMute();
}

// Sender and control type are dropped: the controller learns only that some control changed, not
// which one.
void TfmMain::MixerControlChange(vcl::TComponent*, cmpMidiMixer::TMixerControlType) {
    FController.MixerControlChange();
}

} // namespace korvanefree::unMain
