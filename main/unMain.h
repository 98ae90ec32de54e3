#pragma once
// The full edition's main window: the shared window (window/WindowCore.h)
// with this edition's settings, and the parts that own what only it has:
// the presets, the tray's behaviours, the hotkeys, the option setters and
// the options dialog's exchange. TfmMain builds and wires them; its
// handlers are spread over files by concern.

#include "ChangeNotice.h"
#include "Hotkeys.h"
#include "MainComponents.h"
#include "Presets.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TrayBehaviour.h"
#include "window/Scheme.h"
#include "window/SchemeSetters.h"
#include "window/WindowCore.h"

#include <array>

namespace unOptions {
class TfmOptions;
}

namespace unMain {

class TfmMain : public window::TWindowCore {
public:
    // Builds the form's components and runs FormCreate.
    TfmMain(vcl::TApplication& application, mm::TMixerSystem& mixers);
    // Runs FormDestroy.
    ~TfmMain() override;

    TMainComponents& Components() { return C; }
    const TMainComponents& Components() const { return C; }
    // The option fields, which the options dialog sets beside the setters.
    TSettings& Settings() { return FSettings; }
    const TSettings& Settings() const { return FSettings; }
    const window::TColourScheme& Scheme() const { return FSkin.Scheme(); }
    bool StoreMode() const { return FInteraction.StoreMode(); }
    bool ModalDialogActive() const { return FTray.ModalDialogActive(); }
    void SetModalDialogActive(bool active) { FTray.SetModalDialogActive(active); }

    // Start-up and shutdown.
    void FormCreate();
    void FormDestroy();
    void tmStartUpTimer();

    void Normalize();

    // Keys typed into the window or forwarded by the keyboard hook.
    void FormKeyDown(int key) override;
    void FormKeyUp(int key);
    bool HookKeyPasses(int key) const;
    void PauseHook();  // the application was activated
    void ResumeHook(); // the application was deactivated

    // The tray.
    void tmIdleMinTimer();
    void rxtiAdjustClick(vcl::TMouseButton button, int x, int y);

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

    // Other programs, the help and the options dialog.
    void Multimedia1Click();
    void Help1Click();
    void miOptionsClick();

protected:
    void NoteTrayClick(int x, int y) override { FTray.NoteTrayClick(x, y); }
    std::optional<window::TWindowPlace> RestorePlace() const override {
        return FTray.RestorePlace();
    }
    void TrayDoubleClick() override { FTray.TrayDoubleClick(); }
    void WindowHidden() override { FTray.WindowHidden(); }
    void WindowShown() override { FTray.WindowShown(); }
    std::string LaunchCommand() const override { return FSettings.FDefaultPopupMenuCommand; }
    void ShowAboutBox() override;
    int TrayDesign(bool muted) const override {
        return muted ? FSettings.FTrayIconMuted : FSettings.FTrayIconOriginal;
    }
    void FollowState(const window::TStateChange& change) override { FPresets.FollowState(change); }
    void IndicatorTextChanged() override { C.tmIndicator().Wake(); }

private:
    static window::TInteractionActions ActionsOf(TfmMain& window);
    void BuildMainMenu();
    void WireComponents();
    void ApplySettings(const TStoredSettings& stored);
    // A settings file moved aside, or one that cannot be written.
    void TellSettingsProblems();
    void ReadMixerRanges();
    // Once, in the indicator: the chosen card is gone and the default plays.
    void TellSoundCardMissing();
    void PlaceWindow(const TStoredSettings& stored);
    // The options dialog's exchange.
    window::TScheme CurrentScheme() const;
    // Name, colours, gradient and tray designs through their setters.
    void TakeScheme(const window::TScheme& scheme);
    void FillOptions(unOptions::TfmOptions& dialog);
    void ApplyOptions(unOptions::TfmOptions& dialog);
    void RestoreScheme(const window::TScheme& remembered);
    void StoreLaunchTexts();
    void ShowPresetTrayIcons(const std::array<bool, PresetCount>& shown);

    TMainComponents C{window::TWindowCore::C};
    TSettings FSettings;
    TRegistrySettingsStore FStore;
    window::TSchemeSetters FScheme;
    TChangeNotice FChangeNotice{FSettings, C.Form(), FController.State()};
    TPresets FPresets;
    TTrayBehaviour FTray;
    THotkeys FHotkeys;
    bool FSettingsRead = false;
};

} // namespace unMain
