// Start-up: settings read, skin built, mixer opened, window shaped and
// placed, first picture composed, tray icons shown.

#include "unMain.h"

#include "MixerRanges.h"
#include "WindowShape.h"
#include "platform/registry/ColorsIntegers.h"
#include "platform/registry/KorvaneKeys.h"
#include "platform/registry/Registry.h"
#include "platform/shell/HelpViewer.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Screen.h"

#include <algorithm>
#include <limits>

namespace unMain {
namespace {

constexpr int IndicatorInterval = 200; // ms between indicator ticks
constexpr int StartUpHideDelay = 55;   // ms before a window that ended hidden hides again
constexpr int MillisecondsPerSecond = 1000;
constexpr const char* NoSoundCardMessage = "Sound card not found";

// Reads settings values with their defaults; an unopened key reads as empty.
class TSettingsReader {
public:
    TSettingsReader(registry::HKEY root, std::string_view key, bool canCreate) {
        FRegistry.SetRootKey(root);
        FOpen = FRegistry.OpenKey(key, canCreate);
    }
    bool Bool(std::string_view name, bool fallback) {
        return FOpen ? FRegistry.TryReadBool(name).value_or(fallback) : fallback;
    }
    std::int32_t Integer(std::string_view name, std::int32_t fallback) {
        return FOpen ? FRegistry.TryReadInteger(name).value_or(fallback) : fallback;
    }
    std::optional<std::int32_t> Integer(std::string_view name) {
        return FOpen ? FRegistry.TryReadInteger(name) : std::nullopt;
    }
    // An unreadable or empty string gives the fallback.
    std::string NonEmptyString(std::string_view name, const std::string& fallback) {
        const std::string value = FOpen ? FRegistry.TryReadString(name).value_or("") : "";
        return value.empty() ? fallback : value;
    }
    std::string String(std::string_view name) {
        return FOpen ? FRegistry.TryReadString(name).value_or("") : "";
    }

private:
    registry::TRegistry FRegistry;
    bool FOpen = false;
};

// A hand-edited idle time must not overflow the timer's milliseconds; a
// time of 0 or less never fires.
int IdleInterval(std::int32_t seconds) {
    const std::int64_t milliseconds = std::int64_t{seconds} * MillisecondsPerSecond;
    return static_cast<int>(
        std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<int>::max()));
}

std::uint8_t GradientTypeFrom(std::int32_t stored) {
    return stored == gtLinear || stored == gtRadial || stored == gtCorner
               ? static_cast<std::uint8_t>(stored)
               : static_cast<std::uint8_t>(gtRadial);
}

} // namespace

std::string DefaultPresetName(int presetNumber) {
    return "Preset " + std::to_string(presetNumber);
}

void TfmMain::FormCreate() {
    Display.IdleText = ProgramName;
    HookInstalled = false;
    ShiftDown = false;
    CtrlDown = false;
    Display.IndicatorText.clear();
    Display.IndicatorPos = 1;
    tmIndicator.SetInterval(IndicatorInterval);
    tmIndicator.SetEnabled(true);
    ModalDialogActive = false;
    DoubleClickPending = false;

    {
        TSettingsReader mouse(registry::HKEY_CURRENT_USER, registry::MouseKey, false);
        // A time of 0 or less would never let a single tray click act.
        const auto speed = mouse.Integer("DoubleClickSpeed");
        tmDoubleClick.SetInterval(speed && *speed > 0 ? *speed : DefaultDoubleClickSpeed);
    }
    {
        TSettingsReader main(registry::HKEY_LOCAL_MACHINE, registry::MainKey, true);
        Settings.FDefaultPopupMenuCommand =
            main.NonEmptyString("DefaultPopupMenuCommand", DefaultPopupMenuCommand);
        Settings.FPopupMenuName = main.NonEmptyString("PopupMenuName", DefaultPopupMenuName);
        miMixer->SetCaption(Settings.FPopupMenuName);
    }
    Settings.FTrayIconOriginal = registry::ReadColorsInteger("FTrayIconOriginal", 0);
    Settings.FTrayIconMuted = registry::ReadColorsInteger("FTrayIconMuted", 0);
    TrayIcon.SetIcon(TrayPictures.Icon(false, Settings.FTrayIconOriginal));
    for (int preset = 0; preset < PresetCount; ++preset)
        rxtiPreset[preset].SetIcon(TrayPictures.PresetIcon(preset + 1, false));

    if (Mixers.GetNumDevs() < 1) {
        vcl::ShowMessage(NoSoundCardMessage);
        Application.Terminate();
        return;
    }

    Application.OnHint = [this] { ApplicationHint(); };
    Application.OnMinimize = [this] { ApplicationMinimize(); };
    // The help is a folder of pages beside the program (or where it is installed).
    Application.HelpFile = shell::FindHelpFolder(vcl::TApplication::ExeFolder());
    Application.OnHelp = [this](int command, int data) {
        return shell::HelpCommand(Application.HelpFile, command, data);
    };

    BindHookLibrary();
    ReadSettings();
    FSettingsRead = true;
    Skin.BuildSkin();
    ReadMixerRanges();
    Form.SetClientSize(WindowWidth, WindowHeight);
    Form.SetRegion(WindowRegion());
    PlaceWindow();
    Display.ComposeDisplay();
    tmStartUp.SetInterval(StartUpHideDelay);
    tmStartUp.SetEnabled(Settings.FStartMinimized);

    TrayIcon.SetActive(true);
    for (int preset = 0; preset < PresetCount; ++preset)
        rxtiPreset[preset].SetActive(Settings.ShowPresetTrayIcon[preset]);
    rxtiAdjust.SetActive(Settings.FTrayAdjust);
}

void TfmMain::ReadSettings() {
    for (int preset = 1; preset <= PresetCount; ++preset) {
        TSettingsReader key(registry::HKEY_LOCAL_MACHINE, registry::PresetKey(preset), true);
        Settings.FPresetNames[preset - 1] = key.NonEmptyString("Name", DefaultPresetName(preset));
    }

    TSettingsReader main(registry::HKEY_LOCAL_MACHINE, registry::MainKey, true);
    for (int preset = 1; preset <= PresetCount; ++preset)
        Settings.ShowPresetTrayIcon[preset - 1] =
            main.Bool("ShowPresetTrayIcon" + std::to_string(preset), false);
    Settings.FSchemeName = main.String("FSchemeName");
    Settings.FIdleTime = main.Integer("FIdleTime", DefaultIdleTime);
    tmIdleMin.SetInterval(IdleInterval(Settings.FIdleTime));
    Settings.FIdleMinimize = main.Bool("FIdleMinimize", false);
    Settings.FStartMinimized = main.Bool("FStartMinimized", false);
    Settings.FAlwaysOnTop = main.Bool("FAlwaysOnTop", true);
    Form.SetStayOnTop(Settings.FAlwaysOnTop);
    Settings.FTrayAdjust = main.Bool("FTrayAdjust", false);
    Settings.FGlobalHotkeys = main.Bool("FGlobalHotkeys", false);
    Application.OnActivate = [this] { PauseHook(); };
    Application.OnDeactivate = [this] { ResumeHook(); };
    Settings.FHideIfNotInUse = main.Bool("FHideIfNotInUse", false);
    Settings.FMinimizeInTray = true;
    Settings.FShowTooltips = main.Bool("FShowTooltips", false);
    Application.SetShowHint(Settings.FShowTooltips);
    Settings.FDoubleClickMute = main.Bool("FDoubleClickMute", false);
    Settings.FStorePosition = main.Bool("FStorePosition", true);
    Settings.FReverse = main.Bool("FReverse", false);
    Display.FReverse = Settings.FReverse;
    Settings.FNormalizeBass = main.Bool("FNormalizeBass", true);
    Settings.FNormalizeTreble = main.Bool("FNormalizeTreble", true);
    Settings.FNormalizeBalance = main.Bool("FNormalizeBalance", true);
    Settings.FNormalizeVolume = main.Bool("FNormalizeVolume", true);

    TColourScheme& scheme = Skin.Scheme;
    const TColourScheme& defaults = DefaultColourScheme;
    scheme.FGradientType =
        GradientTypeFrom(registry::ReadColorsInteger(GradientTypeValue, defaults.FGradientType));
    scheme.FBkgColor = registry::ReadColorsInteger(BkgColorValue, defaults.FBkgColor);
    scheme.FPresetsColor = registry::ReadColorsInteger(PresetsColorValue, defaults.FPresetsColor);
    scheme.FSliderColor = registry::ReadColorsInteger(SliderColorValue, defaults.FSliderColor);
    scheme.FHighColor = registry::ReadColorsInteger(HighColorValue, defaults.FHighColor);
    scheme.FMidColor = registry::ReadColorsInteger(MidColorValue, defaults.FMidColor);
    scheme.FLowColor = registry::ReadColorsInteger(LowColorValue, defaults.FLowColor);
    scheme.FIndicatorBkgColor =
        registry::ReadColorsInteger(IndicatorBkgColorValue, defaults.FIndicatorBkgColor);
    scheme.FIndicatorFrgColor =
        registry::ReadColorsInteger(IndicatorFrgColorValue, defaults.FIndicatorFrgColor);
}

void TfmMain::ReadMixerRanges() {
    StoreMode = false;
    // A mixer that cannot be opened or set up leaves the ranges not yet set
    // at 0; the window runs with what the component holds.
    try {
        Mixer.SetActive(true);
    } catch (...) {
    }
    Ranges = ControlRangesOf(Mixer);
}

void TfmMain::PlaceWindow() {
    const vcl::TRect screen = vcl::ScreenRect();
    const std::optional<vcl::TRect> workArea = vcl::WorkAreaRect();
    TSettingsReader main(registry::HKEY_LOCAL_MACHINE, registry::MainKey, true);
    const TWindowPlace place = PlaceFromSettings(main.Integer("X"), main.Integer("Y"), screen,
                                                 workArea, WindowWidth, WindowHeight);
    Form.SetBounds(place.Left, place.Top, WindowWidth, WindowHeight);
}

} // namespace unMain
