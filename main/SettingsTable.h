#pragma once
// Every value of the full edition's settings in one table: its name, its
// key, the field it fills, how it is read and when it is stored. Start-up
// reading, the shutdown batch and the option setters all go by it.

#include "Settings.h"
#include "window/ColourScheme.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace unMain {

// Everything start-up reads, as fresh values: a read fills one of these
// and the window takes it up afterwards.
struct TStoredSettings {
    TSettings Options;
    window::TColourScheme Scheme;
    // The window's place; unreadable gives the bottom right of the work area.
    std::optional<std::int32_t> X, Y;
    // The desktop's double-click time in milliseconds, when the file has one.
    std::optional<std::int32_t> DoubleClickSpeed;
};

enum class TSettingsKey { Main, Colors, Mouse };

enum class TStoreTime {
    AtShutdown,        // in the shutdown batch
    AtOnce,            // by its setter, when it changes
    AtOnceAndShutdown, // both
    Never,             // read only
};

enum class TReadRule {
    Plain,
    NonEmpty,     // an empty string counts as missing
    GradientType, // only 0, 1 and 2 are taken
    NotRead,      // always starts with its default
};

using TFieldRef =
    std::variant<bool*, std::int32_t*, std::uint8_t*, std::string*, std::optional<std::int32_t>*>;

struct TSetting {
    std::string_view Name;
    TSettingsKey Key;
    TStoreTime Stored;
    TReadRule Read;
    TFieldRef (*Field)(TStoredSettings&);
};

// The names of the values their setters store at once.
constexpr std::string_view TrayIconOriginalValue = "FTrayIconOriginal";
constexpr std::string_view TrayIconMutedValue = "FTrayIconMuted";
constexpr std::string_view AlwaysOnTopValue = "FAlwaysOnTop";
constexpr std::string_view ShowTooltipsValue = "FShowTooltips";
constexpr std::string_view DoubleClickMuteValue = "FDoubleClickMute";
constexpr std::string_view LaunchCommandValue = "DefaultPopupMenuCommand";
constexpr std::string_view LaunchNameValue = "PopupMenuName";
// The options dialog's own three, read and written as one group.
constexpr std::string_view ColorSchemePathValue = "ColorSchemePath";
constexpr std::string_view OptionsPageValue = "OptionsPage";
constexpr std::string_view PreviewValue = "Preview";
// A preset's name in its key.
constexpr std::string_view PresetNameValue = "Name";
// Beyond the described program's values.
constexpr std::string_view MediaKeysValue = "FMediaKeys";
constexpr std::string_view MixerDeviceValue = "MixerDevice";
constexpr std::string_view NotifyChangesValue = "FNotifyChanges";

// In the order of the shutdown batch for the values it writes.
std::span<const TSetting> SettingsTable();

// The entry of a value name; nullptr for a name the table does not hold.
const TSetting* FindSetting(std::string_view name);

bool StoredAtShutdown(const TSetting& setting);

} // namespace unMain
