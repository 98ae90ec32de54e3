// The form itself: the shared window, this edition's parts, the popup menu
// and the wiring of every event to its handler.

#include "unMain.h"

#include "window/HintTexts.h"

namespace unMain {
namespace {

const window::TWindowEdition FullEdition{ProgramName, HelpName, {}, {}, {}};

} // namespace

// The base is built first, so ActionsOf receives a window whose own parts, such as FPresets, do
// not exist yet. That works because its lambdas only capture the reference; none of them may run
// before the initializer list is through.
TfmMain::TfmMain(vcl::TApplication& application, mm::TMixerSystem& mixers)
    : TWindowCore(application, mixers, FullEdition, ActionsOf(*this)),
      FScheme(FSkin, FDisplay, FStore, [this] { return FInteraction.StoreMode(); }),
      FPresets(FController, FDisplay, FInteraction, FSettings, C.rxtiPreset(), FTrayPictures),
      FTray(*this, C, FController, FSettings),
      FHotkeys(C.Form(), FDisplay, FController, FSettings,
               {.ToggleMute = [this] { ToggleMute(); },
                .Normalize = [this] { Normalize(); },
                .RecallPreset = [this](int preset) { RecallPreset(preset); },
                .Help = [this] { Help1Click(); },
                .ApplicationActive = [this] { return FApplication.Active(); },
                .Changed = [this] { FChangeNotice.Changed(); }}) {
    // The menu comes before the wiring and FormCreate, so the item pointers in C are set and the
    // events have their handlers by the time FormCreate runs.
    BuildMainMenu();
    WireComponents();
    FormCreate();
}

TfmMain::~TfmMain() {
    // The destructor's body runs before any member is destroyed, so FormDestroy still finds every
    // part alive.
    FormDestroy();
}

window::TInteractionActions TfmMain::ActionsOf(TfmMain& window) {
    window::TInteractionActions actions;
    actions.PresetButton = [&window](int preset) {
        // The mode is asked at each press, so the same button stores or recalls depending on the
        // store mode of that moment.
        if (window.FInteraction.StoreMode())
            window.StorePreset(preset);
        else
            window.RecallPreset(preset);
    };
    actions.Normalize = [&window] { window.Normalize(); };
    // Any use of the window holds the idle hide; a release arms it again.
    actions.AnyButtonPressed = [&window] { window.C.tmIdleMin().SetEnabled(false); };
    actions.AnyButtonReleased = [&window] {
        // Takes the option's present value instead of a plain true, so a release never starts the
        // timer while the idle hide is switched off.
        window.C.tmIdleMin().SetEnabled(window.FSettings.FIdleMinimize);
    };
    actions.PresetHint = [&window](int preset) {
        // Presets count from 1 and the names from 0: preset 4 reads FPresetNames[3].
        return window.FSettings.FPresetNames[preset - 1];
    };
    return actions;
}

void TfmMain::BuildMainMenu() {
    BuildMenuTop();
    vcl::TPopupMenu& menu = C.MainMenu();
    // The order of the Add calls is the order in the menu. The addresses are kept because the
    // Options item is disabled while its dialog is open.
    C.FOptions = &menu.Add("Options...", [this] { miOptionsClick(); });
    C.FMultimedia = &menu.Add("Multimedia...", [this] { Multimedia1Click(); });
    menu.Add("-");
    C.FHelp = &menu.Add("Help", [this] { Help1Click(); });
    BuildMenuBottom();
}

void TfmMain::WireComponents() {
    C.Form().OnKeyUp = [this](int& key, vcl::TShiftState) { FormKeyUp(key); };
    C.tmStartUp().OnTimer = [this] { tmStartUpTimer(); };
    C.tmIndicator().OnTimer = [this] {
        FDisplay.IndicatorTick();
        // Asked after the tick, so the step that brings the indicator to rest is still carried out
        // before the timer pauses.
        if (FDisplay.IndicatorAtRest()) C.tmIndicator().Rest();
    };
    C.tmIdleMin().OnTimer = [this] { tmIdleMinTimer(); };
    C.rxtiPreset()[0].SetPopupMenu(&C.MainMenu());
    // The number is captured by value, so each icon keeps its own after the loop has moved on. The
    // mouse button is ignored: every click that reaches OnClick recalls.
    for (int preset = 1; preset <= PresetCount; ++preset)
        C.rxtiPreset()[preset - 1].OnClick = [this, preset](vcl::TMouseButton, int, int) {
            rxtiPresetClick(preset);
        };
    C.rxtiAdjust().SetHint("Left click to up, right click to lower");
    C.rxtiAdjust().SetIcon(FTrayPictures.AdjustIcon());
    C.rxtiAdjust().OnClick = [this](vcl::TMouseButton b, int x, int y) {
        rxtiAdjustClick(b, x, y);
    };
    C.rxtiAdjust().OnWheel = [this](int delta) {
        FTray.rxtiAdjustWheel(delta);
        // The notice follows the wheel step, so it is given when the step has already been made.
        FChangeNotice.Changed();
    };
    C.TrayIcon().OnWheel = [this](int delta) {
        FInteraction.TrayIconWheel(delta);
        FChangeNotice.Changed();
    };
}

// The parts' handlers under the form's names.

void TfmMain::FormKeyDown(int key) {
    FHotkeys.FormKeyDown(key);
}

void TfmMain::FormKeyUp(int key) {
    FHotkeys.FormKeyUp(key);
}

bool TfmMain::HookKeyPasses(int key) const {
    return FHotkeys.HookKeyPasses(key);
}

void TfmMain::PauseHook() {
    FHotkeys.PauseHook();
}

void TfmMain::ResumeHook() {
    FHotkeys.ResumeHook();
}

void TfmMain::tmIdleMinTimer() {
    FTray.tmIdleMinTimer();
}

void TfmMain::rxtiAdjustClick(vcl::TMouseButton button, int, int) {
    FTray.rxtiAdjustClick(button);
}

void TfmMain::ShowPlainPresetIcons() {
    FPresets.ShowPlainPresetIcons();
}

void TfmMain::ShowPresetIcon(int preset) {
    FPresets.ShowPresetIcon(preset);
}

void TfmMain::StorePreset(int preset) {
    FPresets.StorePreset(preset);
}

void TfmMain::RecallPreset(int preset) {
    FPresets.RecallPreset(preset);
}

void TfmMain::rxtiPresetClick(int preset) {
    // Goes straight to the recall without asking for the store mode, unlike the PresetButton
    // action.
    RecallPreset(preset);
}

} // namespace unMain
