#pragma once
// The full edition's main window: the shared window core wired to the
// form's components, and what only this edition has: settings, presets,
// Normalize, hotkeys, the idle hide and the volume tray icon. Its handlers
// are spread over files by concern.

#include "ChangeNotice.h"
#include "HookBinding.h"
#include "PortalHotkeys.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "mixer/cmpMidiMixer.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/TrayIcon.h"
#include "window/Display.h"
#include "window/Interaction.h"
#include "window/MixerController.h"
#include "window/Scheme.h"
#include "window/SchemeSetters.h"
#include "window/Skin.h"
#include "window/TrayClicks.h"
#include "window/TrayPictures.h"

#include <array>

namespace unOptions {
class TfmOptions;
}

namespace unMain {

// The components placed on the form: what a person clicks and what runs.
struct TMainComponents {
    vcl::TForm Form;
    vcl::TPopupMenu MainMenu;
    vcl::TMenuItem* miMinimize = nullptr;
    vcl::TMenuItem* miMute = nullptr;
    vcl::TMenuItem* miMixer = nullptr;
    vcl::TMenuItem* miOptions = nullptr;
    vcl::TMenuItem* Multimedia1 = nullptr;
    vcl::TMenuItem* Help1 = nullptr;
    vcl::TMenuItem* miAbout = nullptr;
    vcl::TMenuItem* miExit = nullptr;
    vcl::TTimer tmDoubleClick;
    vcl::TTimer tmStartUp;
    vcl::TTimer tmIdleMin;
    vcl::TTimer tmIndicator;
    vcl::TTrayIcon TrayIcon;
    std::array<vcl::TTrayIcon, PresetCount> rxtiPreset;
    vcl::TTrayIcon rxtiAdjust;
};

class TfmMain {
public:
    // Builds the form's components and runs FormCreate.
    TfmMain(vcl::TApplication& application, mm::TMixerSystem& mixers);
    // Runs FormDestroy.
    ~TfmMain();
    TfmMain(const TfmMain&) = delete;
    TfmMain& operator=(const TfmMain&) = delete;

    TMainComponents& Components() { return C; }
    const TMainComponents& Components() const { return C; }
    // The option fields, which the options dialog sets beside the setters.
    TSettings& Settings() { return FSettings; }
    const TSettings& Settings() const { return FSettings; }
    const window::TDisplay& Display() const { return FDisplay; }
    // The mixer as the window shows it.
    const window::TMixerState& State() const { return FController.State(); }
    const window::TControlRanges& Ranges() const { return State().Ranges; }
    const window::TColourScheme& Scheme() const { return FSkin.Scheme; }
    bool StoreMode() const { return FInteraction.StoreMode(); }
    // Set while a dialog of the window is open: the idle hide waits.
    bool ModalDialogActive() const { return FModalDialogActive; }
    void SetModalDialogActive(bool active) { FModalDialogActive = active; }

    // Start-up and shutdown.
    void FormCreate();
    void FormPaint(vcl::TRect rect, vcl::TPaintCanvas& canvas);
    bool FormCloseQuery();
    void FormDestroy();
    void tmStartUpTimer();
    void miExitClick();

    // Pointer.
    void FormMouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseMove(vcl::TShiftState shift, int x, int y);
    void FormMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseLeave();
    void FormMouseWheel(int delta, int x, int y);

    // Mute, normalize and the mixer's changes.
    void ToggleMute();
    void Normalize();
    void miMuteClick();
    void MixerControlChange(vcl::TComponent* sender, cmpMidiMixer::TMixerControlType control);

    // Keys typed into the window or forwarded by the keyboard hook.
    void FormKeyDown(int key);
    void FormKeyUp(int key);
    // A volume key acts when they are on; false for every other key.
    bool VolumeKeyDown(int key);
    // Which keys the keyboard hook hands to the window.
    bool HookKeyPasses(int key) const;
    void PauseHook();  // the application was activated
    void ResumeHook(); // the application was deactivated

    // The tray and the window's place.
    void TrayIconClick(vcl::TMouseButton button, int x, int y);
    void TrayIconDblClick();
    void tmDoubleClickTimer();
    void tmIdleMinTimer();
    void miMinimizeClick();
    void MinimizeToTray();
    void RestoreFromTray();
    void ApplicationMinimize();
    void rxtiAdjustClick(vcl::TMouseButton button, int x, int y);
    // A notch up is a left click on the icon, a notch down a right one.
    void rxtiAdjustWheel(int delta);
    void ShowMutedTrayIcon();
    void ShowOriginalTrayIcon();

    // Presets.
    void ShowPlainPresetIcons();
    void ShowPresetIcon(int preset);
    void StorePreset(int preset);
    void RecallPreset(int preset);
    void rxtiPresetClick(int preset);

    // The option setters.
    void SetTrayIconOriginal(std::int32_t value);
    void SetTrayIconMuted(std::int32_t value);
    void SetIdleTime(std::int32_t seconds);
    void SetIdleMinimize(bool value);
    void SetAlwaysOnTop(bool value);
    bool GetShowTooltips() const;
    void SetShowTooltips(bool value);
    void SetDoubleClickMute(bool value);
    void SetTrayAdjust(bool value);
    void SetGlobalHotkeys(bool value);
    void SetMediaKeys(bool value);
    void SetNotifyChanges(bool value) { FSettings.FNotifyChanges = value; }
    // Another card reopens the mixer on it at once; empty is the default.
    void SetMixerDevice(const std::string& name);
    // The colour scheme's setters.
    window::TSchemeSetters& SchemeSetters() { return FScheme; }

    // Other programs, the help and the dialogs.
    void miMixerClick();
    void LaunchApplication();
    void Multimedia1Click();
    void Help1Click();
    void miOptionsClick();
    void miAboutClick();

private:
    window::TDisplayHost MakeDisplayHost();
    // Every change of the mixer state: the display and the tray icons follow.
    void StateChanged(const window::TStateChange& change);
    window::TInteractionActions MakeInteractionActions();
    void BuildMainMenu();
    void WireComponents();
    void ApplySettings(const TStoredSettings& stored);
    // A settings file moved aside, or one that cannot be written.
    void TellSettingsProblems();
    void ReadMixerRanges();
    // Once, in the indicator: the chosen card is gone and the default plays.
    void TellSoundCardMissing();
    void PlaceWindow(const TStoredSettings& stored);
    void TraySettled(bool doubleClick);
    // Shown again, from the tray or the taskbar.
    void WindowRestored();
    // The options dialog's exchange.
    window::TScheme CurrentScheme() const;
    // Name, colours, gradient and tray designs through their setters.
    void TakeScheme(const window::TScheme& scheme);
    void FillOptions(unOptions::TfmOptions& dialog);
    void ApplyOptions(unOptions::TfmOptions& dialog);
    void RestoreScheme(const window::TScheme& remembered);
    void StoreLaunchTexts();
    void ShowPresetTrayIcons(const std::array<bool, PresetCount>& shown);

    vcl::TApplication& FApplication;
    mm::TMixerSystem& FMixers;
    TMainComponents C;
    cmpMidiMixer::TMidiMixer FMixer;
    window::TMixerController FController;
    TSettings FSettings;
    window::TSkin FSkin;
    window::TDisplay FDisplay;
    window::TTrayPictures FTrayPictures;
    TRegistrySettingsStore FStore;
    window::TSchemeSetters FScheme;
    window::TInteraction FInteraction;
    window::TTrayClicks FTrayClicks;
    THookBinding FHook;
    TPortalHotkeys FPortalHotkeys{FApplication, C.Form, FHook, [this] { ResumeHook(); }};
    TChangeNotice FChangeNotice{FSettings, C.Form, FController.State()};

    bool FModalDialogActive = false;
    bool FShiftDown = false;
    bool FCtrlDown = false;
    window::TWheelNotches FAdjustWheel;
    int FTrayClickX = 0;
    int FTrayClickY = 0;
    bool FSettingsRead = false;
};

} // namespace unMain
