// "Options...": the dialog is filled from the window, shown, and either its
// values are applied through the setters (OK) or the scheme the window had
// before is put back (any other close). The preview pushes the scheme in
// while the dialog is open.

#include "unMain.h"

#include "SettingsKeys.h"
#include "SettingsTable.h"
#include "options/unOptions.h"
#include "platform/registry/Registry.h"

#include <cstdlib>
#include <filesystem>

namespace unMain {
namespace {

using unOptions::TfmOptions;

// The dialog's own three values in the main key, read and written as one.
class TRegistryDialogState final : public unOptions::TDialogStateStore {
public:
    std::optional<unOptions::TDialogState> Read() override {
        bool opened = false;
        registry::TRegistry key = OpenSettingsKey(MainKey, &opened);
        if (!opened) return std::nullopt;
        const std::optional<std::string> folder = key.TryReadString(ColorSchemePathValue);
        const std::optional<std::int32_t> page = key.TryReadInteger(OptionsPageValue);
        const std::optional<bool> preview = key.TryReadBool(PreviewValue);
        if (!folder || !page || !preview) return std::nullopt;
        return unOptions::TDialogState{*folder, *page, *preview};
    }
    void Write(const unOptions::TDialogState& state) override {
        try {
            registry::TRegistry key = OpenSettingsKey(MainKey);
            key.WriteBool(PreviewValue, state.Preview);
            key.WriteString(ColorSchemePathValue, state.SchemeFolder);
            key.WriteInteger(OptionsPageValue, state.Page);
        } catch (const registry::ERegistryException&) {
            // The dialog opens with its fallbacks next time.
        }
    }
};

// A person cannot write the program's folder: schemes go to their own,
// made when first needed.
std::string UserSchemeFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path folder = data && *data == '/' ? std::filesystem::path(data)
                                   : home && *home ? std::filesystem::path(home) / ".local/share"
                                                   : std::filesystem::temp_directory_path();
    folder /= "korvane/schemes";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder.string() + "/";
}

// The example schemes: beside the built program, or where it is installed.
std::vector<std::string> SchemePlaces(const std::string& userFolder) {
    std::vector<std::string> places{userFolder};
    const std::filesystem::path exe = vcl::TApplication::ExeFolder();
    for (const std::filesystem::path& examples :
         {exe / "schemes", exe / ".." / "share" / "korvane" / "schemes"}) {
        std::error_code ignored;
        if (std::filesystem::is_directory(examples, ignored))
            places.push_back(std::filesystem::weakly_canonical(examples, ignored).string());
    }
    return places;
}

// A failed name write skips that preset; the others are still written.
void WritePresetName(int preset, const std::string& name) {
    try {
        OpenSettingsKey(PresetKey(preset)).WriteString(PresetNameValue, name);
    } catch (const registry::ERegistryException&) {
    }
}

} // namespace

window::TScheme TfmMain::CurrentScheme() const {
    return {FSettings.FSchemeName, FSkin.Scheme, FSettings.FTrayIconOriginal,
            FSettings.FTrayIconMuted};
}

void TfmMain::TakeScheme(const window::TScheme& scheme) {
    FSettings.FSchemeName = scheme.Name;
    const window::TColourScheme& c = scheme.Colours;
    FScheme.SetGradientType(c.FGradientType);
    FScheme.SetBkgColor(c.FBkgColor);
    FScheme.SetPresetsColor(c.FPresetsColor);
    FScheme.SetSliderColor(c.FSliderColor);
    FScheme.SetHighColor(c.FHighColor);
    FScheme.SetMidColor(c.FMidColor);
    FScheme.SetLowColor(c.FLowColor);
    FScheme.SetIndicatorBkgColor(c.FIndicatorBkgColor);
    FScheme.SetIndicatorFrgColor(c.FIndicatorFrgColor);
    SetTrayIconOriginal(scheme.TrayIconOriginal);
    SetTrayIconMuted(scheme.TrayIconMuted);
}

void TfmMain::miOptionsClick() {
    FModalDialogActive = true;
    const window::TScheme remembered = CurrentScheme();
    TRegistryDialogState store;
    // Whatever ends the exchange, the window is free again afterwards.
    struct TRelease {
        TfmMain& Window;
        ~TRelease() {
            Window.C.miOptions->SetEnabled(true);
            Window.FModalDialogActive = false;
        }
    } release{*this};
    const std::string schemeFolder = UserSchemeFolder();
    TfmOptions dialog(store, schemeFolder,
                      [this](const window::TScheme& scheme) { TakeScheme(scheme); });
    dialog.OpenDialog1.Places = SchemePlaces(schemeFolder);
    dialog.SaveDialog1.Places = {schemeFolder};
    FillOptions(dialog);
    C.miOptions->SetEnabled(false);
    const vcl::TModalResult result = dialog.fmOptions.ShowModal();
    C.miOptions->SetEnabled(true);
    if (result == vcl::TModalResult::mrOk)
        ApplyOptions(dialog);
    else
        RestoreScheme(remembered);
}

void TfmMain::FillOptions(TfmOptions& dialog) {
    using namespace unOptions;
    dialog.SetScheme(CurrentScheme());
    dialog.SetIdleTime(FSettings.FIdleTime);
    dialog.edLaunchPath.SetText(FSettings.FDefaultPopupMenuCommand);
    dialog.edLaunchName.SetText(FSettings.FPopupMenuName);
    dialog.SetOption(okGlobalHotkeys, FSettings.FGlobalHotkeys);
    dialog.SetOption(okIdleMinimize, FSettings.FIdleMinimize);
    dialog.SetOption(okAlwaysOnTop, FSettings.FAlwaysOnTop);
    dialog.SetOption(okTrayAdjust, FSettings.FTrayAdjust);
    dialog.SetOption(okHideIfNotInUse, FSettings.FHideIfNotInUse);
    dialog.SetOption(okMinimizeInTray, FSettings.FMinimizeInTray);
    dialog.SetOption(okShowTooltips, GetShowTooltips());
    dialog.SetOption(okDoubleClickMute, FSettings.FDoubleClickMute);
    dialog.SetOption(okReverse, FSettings.FReverse);
    dialog.SetOption(okNormalizeBass, FSettings.FNormalizeBass);
    dialog.SetOption(okNormalizeTreble, FSettings.FNormalizeTreble);
    dialog.SetOption(okNormalizeBalance, FSettings.FNormalizeBalance);
    dialog.SetOption(okNormalizeVolume, FSettings.FNormalizeVolume);
    dialog.SetOption(okStorePosition, FSettings.FStorePosition);
    dialog.SetOption(okMediaKeys, FSettings.FMediaKeys);
    dialog.SetOption(okNotifyChanges, FSettings.FNotifyChanges);
    dialog.SetSoundCards(FMixers.SoundCardNames(), FSettings.FMixerDevice);
    for (int preset = 1; preset <= PresetCount; ++preset) {
        dialog.edPresetName(preset).SetText(FSettings.FPresetNames[preset - 1]);
        dialog.cbShowPresetIcon(preset).SetChecked(C.rxtiPreset[preset - 1].Active());
    }
}

void TfmMain::ApplyOptions(TfmOptions& dialog) {
    using namespace unOptions;
    const window::TScheme scheme = dialog.Scheme();
    FSettings.FSchemeName = scheme.Name;
    TakeScheme(scheme);
    SetIdleMinimize(dialog.Option(okIdleMinimize));
    SetIdleTime(dialog.IdleTime());
    SetGlobalHotkeys(dialog.Option(okGlobalHotkeys));
    SetMediaKeys(dialog.Option(okMediaKeys));
    SetNotifyChanges(dialog.Option(okNotifyChanges));
    SetMixerDevice(dialog.SoundCard());
    SetAlwaysOnTop(dialog.Option(okAlwaysOnTop));
    SetTrayAdjust(dialog.Option(okTrayAdjust));
    FSettings.FHideIfNotInUse = dialog.Option(okHideIfNotInUse);
    FSettings.FMinimizeInTray = dialog.Option(okMinimizeInTray);
    SetShowTooltips(dialog.Option(okShowTooltips));
    SetDoubleClickMute(dialog.Option(okDoubleClickMute));
    FSettings.FDefaultPopupMenuCommand = dialog.edLaunchPath.Text();
    FSettings.FPopupMenuName = dialog.edLaunchName.Text();
    C.miMixer->SetCaption(FSettings.FPopupMenuName);
    StoreLaunchTexts();
    FSettings.FReverse = dialog.Option(okReverse);
    FController.SetReverse(FSettings.FReverse);
    FSettings.FNormalizeBass = dialog.Option(okNormalizeBass);
    FSettings.FNormalizeTreble = dialog.Option(okNormalizeTreble);
    FSettings.FNormalizeBalance = dialog.Option(okNormalizeBalance);
    FSettings.FNormalizeVolume = dialog.Option(okNormalizeVolume);
    FSettings.FStorePosition = dialog.Option(okStorePosition);
    std::array<bool, PresetCount> shown{};
    for (int preset = 1; preset <= PresetCount; ++preset)
        shown[preset - 1] = dialog.cbShowPresetIcon(preset).Checked();
    ShowPresetTrayIcons(shown);
    for (int preset = 1; preset <= PresetCount; ++preset) {
        FSettings.FPresetNames[preset - 1] = dialog.edPresetName(preset).Text();
        WritePresetName(preset, FSettings.FPresetNames[preset - 1]);
    }
}

void TfmMain::StoreLaunchTexts() {
    try {
        registry::TRegistry key = OpenSettingsKey(MainKey);
        key.WriteString(LaunchCommandValue, FSettings.FDefaultPopupMenuCommand);
        key.WriteString(LaunchNameValue, FSettings.FPopupMenuName);
    } catch (const registry::ERegistryException&) {
        // The next start reads the old texts.
    }
}

void TfmMain::ShowPresetTrayIcons(const std::array<bool, PresetCount>& shown) {
    bool differs = false;
    for (int preset = 0; preset < PresetCount; ++preset)
        differs = differs || shown[preset] != C.rxtiPreset[preset].Active();
    if (!differs) return;
    // The tray lists the main icon first, then the presets in number order.
    C.TrayIcon.SetActive(false);
    for (vcl::TTrayIcon& icon : C.rxtiPreset)
        icon.SetActive(false);
    C.TrayIcon.SetActive(true);
    for (int preset = 0; preset < PresetCount; ++preset)
        if (shown[preset]) C.rxtiPreset[preset].SetActive(true);
}

void TfmMain::RestoreScheme(const window::TScheme& remembered) {
    TakeScheme(remembered);
    C.Form.Repaint();
}

} // namespace unMain
