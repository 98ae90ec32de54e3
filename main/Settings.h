#pragma once
// The full edition's options, named after the settings values that hold
// them. Their defaults are the member initializers below: a value that
// cannot be read leaves its field as a fresh TSettings has it. The colour
// scheme is the skin's (window/ColourScheme.h).

#include "window/Layout.h"
#include "window/ProgramTexts.h"

#include <array>
#include <cstdint>
#include <string>

namespace unMain {

using window::PresetCount;

using window::DefaultPopupMenuCommand;
using window::DefaultPopupMenuName;
using window::ProgramName;
// Its help pages, under share/korvane/help once installed.
constexpr const char* HelpName = "korvane";
constexpr std::int32_t DefaultIdleTime = 5; // seconds
// Where the desktop's double-click time cannot be read.
constexpr int DefaultDoubleClickSpeed = window::DefaultDoubleClickTime;
// The indicator's word when the chosen sound card is not there and the
// default plays instead.
constexpr const char* SoundCardMissingText = "Card missing";

struct TSettings {
    std::string FSchemeName;
    std::int32_t FIdleTime = DefaultIdleTime;
    std::int32_t FTrayIconOriginal = 0;
    std::int32_t FTrayIconMuted = 0;
    bool FGlobalHotkeys = false;
    bool FIdleMinimize = false;
    bool FStartMinimized = false;
    bool FTrayAdjust = false;
    bool FAlwaysOnTop = true;
    bool FHideIfNotInUse = false;
    bool FMinimizeInTray = true;
    bool FShowTooltips = false;
    bool FDoubleClickMute = false;
    bool FReverse = false;
    bool FNormalizeBass = true;
    bool FNormalizeTreble = true;
    bool FNormalizeBalance = true;
    bool FNormalizeVolume = true;
    bool FStorePosition = true;
    // The keyboard's volume keys act whatever program is in front.
    bool FMediaKeys = false;
    // A desktop notification of the level after a change made unseen.
    bool FNotifyChanges = false;
    // The sound card chosen by name; empty: the desktop's default.
    std::string FMixerDevice;
    std::string FPopupMenuName = DefaultPopupMenuName;
    std::string FDefaultPopupMenuCommand = DefaultPopupMenuCommand;
    std::array<std::string, PresetCount> FPresetNames;
    std::array<bool, PresetCount> ShowPresetTrayIcon{};
};

// The idle timer's interval in milliseconds. A hand-edited idle time must
// not overflow the timer's milliseconds; a time of 0 or less never fires.
int IdleInterval(std::int32_t seconds);

// "Preset " followed by the number, the name of a preset never named.
std::string DefaultPresetName(int presetNumber);

} // namespace unMain
