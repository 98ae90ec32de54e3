// The form itself: its components, the popup menu and the wiring of every
// event to its handler.

#include "unMain.h"

#include "window/FormEvents.h"

namespace unMain {

TfmMain::TfmMain(vcl::TApplication& application, mm::TMixerSystem& mixers)
    : FApplication(application), FMixers(mixers), FMixer(mixers),
      FController(FMixer, [this](const window::TStateChange& change) { StateChanged(change); }),
      FDisplay(FSkin, FController.State(), MakeDisplayHost()),
      FScheme(FSkin, FDisplay, FStore, [this] { return FInteraction.StoreMode(); }),
      FInteraction(application, C.Form, FController, FDisplay, {}, MakeInteractionActions()),
      FTrayClicks(C.tmDoubleClick, [this](bool doubleClick) { TraySettled(doubleClick); }),
      FHook(C.Form) {
    C.Form.SetCaption(ProgramName);
    FController.Load();
    BuildMainMenu();
    WireComponents();
    FormCreate();
}

TfmMain::~TfmMain() {
    FormDestroy();
    FMixer.OnControlChange = {};
    FMixer.OnDeviceChange = {};
    FMixer.OnOutputChange = {};
}

window::TDisplayHost TfmMain::MakeDisplayHost() {
    return {[this] { C.Form.Repaint(); }, [this](const gfx::TRect& r) { C.Form.RepaintRect(r); },
            [this](bool muted) {
                if (muted)
                    ShowMutedTrayIcon();
                else
                    ShowOriginalTrayIcon();
            },
            [this] { C.tmIndicator.Wake(); }};
}

void TfmMain::StateChanged(const window::TStateChange& change) {
    FDisplay.StateChanged(change);
    // A change from this window ends the recalled preset's highlight.
    if (change.SetByWindow) ShowPlainPresetIcons();
}

window::TInteractionActions TfmMain::MakeInteractionActions() {
    window::TInteractionActions actions;
    actions.Minimize = [this] { MinimizeToTray(); };
    actions.PresetButton = [this](int preset) {
        if (FInteraction.StoreMode())
            StorePreset(preset);
        else
            RecallPreset(preset);
    };
    actions.Normalize = [this] { Normalize(); };
    // Any use of the window holds the idle hide; a release arms it again.
    actions.AnyButtonPressed = [this] { C.tmIdleMin.SetEnabled(false); };
    actions.AnyButtonReleased = [this] { C.tmIdleMin.SetEnabled(FSettings.FIdleMinimize); };
    actions.PresetHint = [this](int preset) { return FSettings.FPresetNames[preset - 1]; };
    return actions;
}

void TfmMain::BuildMainMenu() {
    C.miMinimize = &C.MainMenu.Add("Minimize", [this] { miMinimizeClick(); });
    C.MainMenu.Add("-");
    C.miMute = &C.MainMenu.Add("Mute", [this] { miMuteClick(); });
    C.miMixer = &C.MainMenu.Add(DefaultPopupMenuName, [this] { miMixerClick(); });
    C.miOptions = &C.MainMenu.Add("Options...", [this] { miOptionsClick(); });
    C.Multimedia1 = &C.MainMenu.Add("Multimedia...", [this] { Multimedia1Click(); });
    C.MainMenu.Add("-");
    C.Help1 = &C.MainMenu.Add("Help", [this] { Help1Click(); });
    C.miAbout = &C.MainMenu.Add("About...", [this] { miAboutClick(); });
    C.MainMenu.Add("-");
    C.miExit = &C.MainMenu.Add("Exit", [this] { miExitClick(); });
}

void TfmMain::WireComponents() {
    vcl::TForm& form = C.Form;
    form.SetPopupMenu(&C.MainMenu);
    window::WireFormEvents(form, *this);
    form.OnKeyUp = [this](int& key, vcl::TShiftState) {
        if (!FPortalHotkeys.TakesKeyUp(key)) FormKeyUp(key);
    };
    form.OnClose = [this] { FApplication.Terminate(); };
    // Where there is no tray the window comes back from the taskbar.
    form.OnRestore = [this] { WindowRestored(); };
    FMixer.OnControlChange = [this](vcl::TComponent* sender,
                                    cmpMidiMixer::TMixerControlType control) {
        MixerControlChange(sender, control);
    };
    FMixer.OnDeviceChange = [this](vcl::TComponent*) { FController.MixerDeviceChange(); };
    FMixer.OnOutputChange = [this](vcl::TComponent*) { FController.MixerOutputChange(); };

    C.tmStartUp.OnTimer = [this] { tmStartUpTimer(); };
    C.tmIndicator.OnTimer = [this] {
        FDisplay.IndicatorTick();
        if (FDisplay.IndicatorAtRest()) C.tmIndicator.Rest();
    };
    C.tmIdleMin.OnTimer = [this] { tmIdleMinTimer(); };
    C.tmDoubleClick.OnTimer = [this] { tmDoubleClickTimer(); };

    C.TrayIcon.SetHint(ProgramName);
    C.TrayIcon.SetPopupMenu(&C.MainMenu);
    C.TrayIcon.OnClick = [this](vcl::TMouseButton b, int x, int y) { TrayIconClick(b, x, y); };
    C.TrayIcon.OnDblClick = [this] { TrayIconDblClick(); };
    C.TrayIcon.OnWheel = [this](int delta) {
        FInteraction.TrayIconWheel(delta);
        FChangeNotice.Changed();
    };
    C.rxtiPreset[0].SetPopupMenu(&C.MainMenu);
    for (int preset = 1; preset <= PresetCount; ++preset)
        C.rxtiPreset[preset - 1].OnClick = [this, preset](vcl::TMouseButton, int, int) {
            rxtiPresetClick(preset);
        };
    C.rxtiAdjust.SetHint("Left click to up, right click to lower");
    C.rxtiAdjust.OnClick = [this](vcl::TMouseButton b, int x, int y) { rxtiAdjustClick(b, x, y); };
    C.rxtiAdjust.OnWheel = [this](int delta) { rxtiAdjustWheel(delta); };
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

} // namespace unMain
