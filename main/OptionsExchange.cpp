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
    // All or nothing: without the key, or with one of the three values missing, the result is
    // empty. A stored folder and page without the preview flag therefore count as no state at all,
    // and the dereferences at the end are reached only when all three are there.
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
        // Opening the key is inside the try as well, so a registry failure at either step does not
        // reach the dialog.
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
    // A relative XDG_DATA_HOME is passed over, as the base directory convention asks. With it
    // unset and HOME at /home/user, the folder lies below /home/user/.local/share; with neither
    // usable, it lies below the temporary folder.
    std::filesystem::path folder = data && *data == '/' ? std::filesystem::path(data)
                                   : home && *home ? std::filesystem::path(home) / ".local/share"
                                                   : std::filesystem::temp_directory_path();
    folder /= "korvane/schemes";
    std::error_code ignored;
    // The error_code form does not throw for a file system error, so the path is returned even
    // when the folder could not be made.
    std::filesystem::create_directories(folder, ignored);
    return folder.string() + "/";
}

// The scheme dialogs' sidebar names the two folders apart.
constexpr const char* UserSchemesLabel = "My schemes";
constexpr const char* ExampleSchemesLabel = "Example schemes";

// The example schemes: beside the built program, or where it is installed.
std::vector<vcl::TFileDialogPlace> SchemePlaces(const std::string& userFolder) {
    // The person's own folder is listed first, whether or not any examples are found.
    std::vector<vcl::TFileDialogPlace> places{{userFolder, UserSchemesLabel}};
    const std::filesystem::path exe = vcl::TApplication::ExeFolder();
    for (const std::filesystem::path& examples :
         {exe / "schemes", exe / ".." / "share" / "korvane" / "schemes"}) {
        std::error_code ignored;
        // A missing folder gives false here, not an exception, so only places that exist are
        // added. The canonical form then resolves the "..": /opt/app/bin/../share becomes
        // /opt/app/share when no links are involved.
        if (std::filesystem::is_directory(examples, ignored))
            places.push_back({std::filesystem::weakly_canonical(examples, ignored).string(),
                              ExampleSchemesLabel});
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
    // Built from the live settings and skin, so during a preview it would give the previewed
    // scheme.
    return {FSettings.FSchemeName, FSkin.Scheme(), FSettings.FTrayIconOriginal,
            FSettings.FTrayIconMuted};
}

// The one way in for a scheme: preview, OK and restore all pass through here. The two tray icon
// setters write to the store at once, so a preview already changes the stored icons, and going
// back has to run through the same setters to write the old ones again.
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
    SetModalDialogActive(true);
    // Taken before the dialog exists, because the preview overwrites the name, the colours and the
    // tray icons in place.
    const window::TScheme remembered = CurrentScheme();
    TRegistryDialogState store;
    // Whatever ends the exchange, the window is free again afterwards.
    struct TRelease {
        TfmMain& Window;
        // Runs on a normal return and when an exception leaves the function. Since release is
        // declared before the dialog, the dialog is destroyed first and the window is freed after
        // it.
        ~TRelease() {
            Window.C.miOptions().SetEnabled(true);
            Window.SetModalDialogActive(false);
        }
    } release{*this};
    const std::string schemeFolder = UserSchemeFolder();
    TfmOptions dialog(store, schemeFolder,
                      [this](const window::TScheme& scheme) { TakeScheme(scheme); });
    dialog.SetSchemePlaces(SchemePlaces(schemeFolder), {{schemeFolder, UserSchemesLabel}});
    FillOptions(dialog);
    // Keeps the menu from opening a second dialog on top of this one.
    C.miOptions().SetEnabled(false);
    const vcl::TModalResult result = dialog.ShowModal();
    C.miOptions().SetEnabled(true);
    // Only mrOk applies the values; closing the dialog in any other way counts as cancel.
    if (result == vcl::TModalResult::mrOk)
        ApplyOptions(dialog);
    else
        RestoreScheme(remembered);
}

void TfmMain::FillOptions(TfmOptions& dialog) {
    unOptions::TOptionValues values;
    values.Scheme = CurrentScheme();
    values.IdleTime = FSettings.FIdleTime;
    values.LaunchPath = FSettings.FDefaultPopupMenuCommand;
    values.LaunchName = FSettings.FPopupMenuName;
    values.GlobalHotkeys = FSettings.FGlobalHotkeys;
    values.IdleMinimize = FSettings.FIdleMinimize;
    values.AlwaysOnTop = FSettings.FAlwaysOnTop;
    values.TrayAdjust = FSettings.FTrayAdjust;
    values.HideIfNotInUse = FSettings.FHideIfNotInUse;
    values.MinimizeInTray = FSettings.FMinimizeInTray;
    // Read from the application, which holds the flag in effect, and not from FSettings.
    values.ShowTooltips = GetShowTooltips();
    values.DoubleClickMute = FSettings.FDoubleClickMute;
    values.Reverse = FSettings.FReverse;
    values.NormalizeBass = FSettings.FNormalizeBass;
    values.NormalizeTreble = FSettings.FNormalizeTreble;
    values.NormalizeBalance = FSettings.FNormalizeBalance;
    values.NormalizeVolume = FSettings.FNormalizeVolume;
    values.StorePosition = FSettings.FStorePosition;
    values.MediaKeys = FSettings.FMediaKeys;
    values.NotifyChanges = FSettings.FNotifyChanges;
    values.SoundCard = FSettings.FMixerDevice;
    for (int preset = 0; preset < PresetCount; ++preset) {
        values.PresetNames[preset] = FSettings.FPresetNames[preset];
        // The icons themselves tell whether they are shown; ShowPresetTrayIcons compares against
        // the same state later.
        values.ShowPresetIcons[preset] = C.rxtiPreset()[preset].Active();
    }
    dialog.SetSoundCards(FMixers.SoundCardNames());
    dialog.SetValues(values);
}

void TfmMain::ApplyOptions(TfmOptions& dialog) {
    // One copy of the values serves the whole function, so every step works from the same set.
    const unOptions::TOptionValues v = dialog.Values();
    FSettings.FSchemeName = v.Scheme.Name;
    TakeScheme(v.Scheme);
    SetIdleMinimize(v.IdleMinimize);
    SetIdleTime(v.IdleTime);
    SetGlobalHotkeys(v.GlobalHotkeys);
    SetMediaKeys(v.MediaKeys);
    SetNotifyChanges(v.NotifyChanges);
    // Returns at once for an unchanged name, so pressing OK without choosing another card does not
    // close the open mixer.
    SetMixerDevice(v.SoundCard);
    SetAlwaysOnTop(v.AlwaysOnTop);
    SetTrayAdjust(v.TrayAdjust);
    // This option and the next have nothing to update on the window here, so they are plain
    // assignments without a setter.
    FSettings.FHideIfNotInUse = v.HideIfNotInUse;
    FSettings.FMinimizeInTray = v.MinimizeInTray;
    SetShowTooltips(v.ShowTooltips);
    SetDoubleClickMute(v.DoubleClickMute);
    FSettings.FDefaultPopupMenuCommand = v.LaunchPath;
    FSettings.FPopupMenuName = v.LaunchName;
    C.miMixer().SetCaption(FSettings.FPopupMenuName);
    StoreLaunchTexts();
    FSettings.FReverse = v.Reverse;
    // The controller is told separately; changing the setting alone would not reach it here.
    FController.SetReverse(FSettings.FReverse);
    FSettings.FNormalizeBass = v.NormalizeBass;
    FSettings.FNormalizeTreble = v.NormalizeTreble;
    FSettings.FNormalizeBalance = v.NormalizeBalance;
    FSettings.FNormalizeVolume = v.NormalizeVolume;
    FSettings.FStorePosition = v.StorePosition;
    ShowPresetTrayIcons(v.ShowPresetIcons);
    for (int preset = 1; preset <= PresetCount; ++preset) {
        // The button hints read this array when asked, so a new name shows even if writing it to
        // the registry fails.
        FSettings.FPresetNames[preset - 1] = v.PresetNames[preset - 1];
        WritePresetName(preset, FSettings.FPresetNames[preset - 1]);
    }
}

void TfmMain::StoreLaunchTexts() {
    // Both writes share one try: if the first fails, the second is not attempted. The running
    // program keeps using the new texts from FSettings either way.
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
    // A single difference is enough to rebuild the whole row; with none, the icons are left alone
    // and nothing in the tray is taken down.
    for (int preset = 0; preset < PresetCount; ++preset)
        differs = differs || shown[preset] != C.rxtiPreset()[preset].Active();
    if (!differs) return;
    // The tray lists the main icon first, then the presets in number order.
    C.TrayIcon().SetActive(false);
    for (vcl::TTrayIcon& icon : C.rxtiPreset())
        icon.SetActive(false);
    C.TrayIcon().SetActive(true);
    for (int preset = 0; preset < PresetCount; ++preset)
        if (shown[preset]) C.rxtiPreset()[preset].SetActive(true);
}

void TfmMain::RestoreScheme(const window::TScheme& remembered) {
    // Only the scheme needs putting back: the preview changes nothing else, and the other options
    // reach the window through ApplyOptions alone.
    TakeScheme(remembered);
    C.Form().Repaint();
}

} // namespace unMain
