// Start-up: settings read, skin built, mixer opened, window shaped and
// placed, first picture composed, tray icons shown.

#include "unMain.h"

#include "platform/registry/MovedAsideNotice.h"
#include "platform/registry/Registry.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Screen.h"
#include "window/Launch.h"
#include "window/Layout.h"
#include "window/ProgramTexts.h"
#include "window/StartFailure.h"
#include "window/TrayFallback.h"
#include "window/WindowShape.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace unMain {
namespace {

constexpr int IndicatorInterval = 200; // ms between indicator ticks
constexpr int StartUpHideDelay = 55;   // ms before a window that ended hidden hides again
constexpr int MillisecondsPerSecond = 1000;

} // namespace

int IdleInterval(std::int32_t seconds) {
    const std::int64_t milliseconds = std::int64_t{seconds} * MillisecondsPerSecond;
    return static_cast<int>(
        std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<int>::max()));
}

void TfmMain::FormCreate() {
    C.tmIndicator().SetInterval(IndicatorInterval);
    C.tmIndicator().SetEnabled(true);
    SetModalDialogActive(false);

    // Read once, taken up step by step below.
    const TStoredSettings stored = ReadStoredSettings();
    TellSettingsProblems();
    // A time of 0 or less would never let a single tray click act.
    const auto speed = stored.DoubleClickSpeed;
    C.tmDoubleClick().SetInterval(speed && *speed > 0 ? *speed : DefaultDoubleClickSpeed);
    FSettings.FDefaultPopupMenuCommand = stored.Options.FDefaultPopupMenuCommand;
    FSettings.FPopupMenuName = stored.Options.FPopupMenuName;
    C.miMixer().SetCaption(FSettings.FPopupMenuName);
    FSettings.FTrayIconOriginal = stored.Options.FTrayIconOriginal;
    FSettings.FTrayIconMuted = stored.Options.FTrayIconMuted;
    C.TrayIcon().SetIcon(FTrayPictures.Icon(false, FSettings.FTrayIconOriginal));
    for (int preset = 0; preset < PresetCount; ++preset)
        C.rxtiPreset()[preset].SetIcon(FTrayPictures.PresetIcon(preset + 1, false));

    if (!SoundCardFound(FMixers.GetNumDevs() >= 1)) return;
    WireApplication();

    FHotkeys.Hook().Bind();
    ApplySettings(stored);
    FHotkeys.StartPortal();
    FSettingsRead = true;
    FSkin.BuildSkin();
    ReadMixerRanges();
    ShapeWindow();
    PlaceWindow(stored);
    FDisplay.ComposeDisplay();
    // Nothing could bring a hidden window back: it starts shown. Asking
    // for a tray waits on the session bus, so a window that stays shown
    // asks once its first picture is on the screen.
    const bool askedForTray = FSettings.FStartMinimized;
    if (askedForTray && !TrayFound()) FSettings.FStartMinimized = false;
    TellSoundCardMissing();
    C.tmStartUp().SetInterval(StartUpHideDelay);
    C.tmStartUp().SetEnabled(FSettings.FStartMinimized);

    AfterFirstPicture([this, askedForTray] {
        // A missing card is the first thing to tell.
        if (!askedForTray && !TrayFound()) TellSoundCardMissing();
        C.TrayIcon().SetActive(true);
        for (int preset = 0; preset < PresetCount; ++preset)
            C.rxtiPreset()[preset].SetActive(FSettings.ShowPresetTrayIcon[preset]);
        C.rxtiAdjust().SetActive(FSettings.FTrayAdjust);
    });
}

void TfmMain::TellSettingsProblems() {
    // Said once now rather than only when the settings are written back.
    for (const std::optional<std::string>& problem :
         {registry::TakeMovedAsideNotice(), registry::SettingsWriteProblem()})
        if (problem) {
            std::fprintf(stderr, "%s: %s\n", ProgramName, problem->c_str());
            vcl::MessageBox(*problem, ProgramName, vcl::TMessageKind::Warning);
        }
}

void TfmMain::ApplySettings(const TStoredSettings& stored) {
    FSettings = stored.Options;
    // Not read: the program always starts minimizing to the tray.
    FSettings.FMinimizeInTray = true;
    C.tmIdleMin().SetInterval(IdleInterval(FSettings.FIdleTime));
    C.Form().SetStayOnTop(FSettings.FAlwaysOnTop);
    FApplication.OnActivate = [this] { PauseHook(); };
    FApplication.OnDeactivate = [this] { ResumeHook(); };
    FApplication.SetShowHint(FSettings.FShowTooltips);
    FController.SetReverse(FSettings.FReverse);
    FSkin.SetScheme(stored.Scheme);
}

void TfmMain::ReadMixerRanges() {
    FInteraction.SetStoreMode(false);
    FController.Open(FSettings.FMixerDevice);
}

void TfmMain::TellSoundCardMissing() {
    if (FController.SoundCardMissing()) FDisplay.SetIndicatorText(SoundCardMissingText);
}

void TfmMain::PlaceWindow(const TStoredSettings& stored) {
    const window::TWindowPlace place =
        window::PlaceFromSettings(stored.X, stored.Y, vcl::ScreenRect(), vcl::WorkAreaRect(),
                                  window::WindowWidth, window::WindowHeight);
    C.Form().SetBounds(place.Left, place.Top, window::WindowWidth, window::WindowHeight);
}

} // namespace unMain
