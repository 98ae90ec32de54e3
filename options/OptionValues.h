#pragma once
// Everything the options dialog edits, as one value: the main window fills
// the dialog from it and takes it back after "OK".

#include "window/Layout.h"
#include "window/Scheme.h"

#include <array>
#include <cstdint>
#include <string>

namespace unOptions {

struct TOptionValues {
    // The scheme name, the eight colours with the gradient, the tray icons.
    window::TScheme Scheme;
    std::int32_t IdleTime = 1; // seconds, 1..30 in the dialog
    // The tray double-click's application and the menu caption it has.
    std::string LaunchPath;
    std::string LaunchName;
    bool GlobalHotkeys = false;
    bool IdleMinimize = false;
    bool AlwaysOnTop = false;
    bool TrayAdjust = false;
    // Carried through unchanged: one box is never shown, the other disabled.
    bool HideIfNotInUse = false;
    bool MinimizeInTray = false;
    bool ShowTooltips = false;
    // A tray double-click mutes (true) or launches the application (false).
    bool DoubleClickMute = false;
    bool Reverse = false;
    bool NormalizeBass = false;
    bool NormalizeTreble = false;
    bool NormalizeBalance = false;
    bool NormalizeVolume = false;
    bool StorePosition = false;
    bool MediaKeys = false;
    bool NotifyChanges = false;
    // The sound card by name; empty is the desktop's default output.
    std::string SoundCard;
    std::array<std::string, window::PresetCount> PresetNames;
    // Whether each preset's tray icon is shown.
    std::array<bool, window::PresetCount> ShowPresetIcons{};

    friend bool operator==(const TOptionValues&, const TOptionValues&) = default;
};

} // namespace unOptions
