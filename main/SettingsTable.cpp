/*
 * Lists each stored setting once, with its value name, its key, when it is written, how it is read
 * and which field holds it. The reading and shutdown code in SettingsFile.cpp loops over this list
 * and reaches each field through the row's accessor, so neither names the fields itself. The
 * accessors return a typed pointer into the TStoredSettings they are given, and that type decides
 * how the value is converted. The table is constant and shared; the settings it points into belong
 * to the caller.
 */
#include "SettingsTable.h"

#include <algorithm>
#include <array>

namespace unMain {
namespace {

using K = TSettingsKey;
using S = TStoreTime;
using R = TReadRule;
using window::TColourScheme;

// The member is a template argument, so each option gets a plain function of its own whose address
// can stand in a constant table. The member's type selects the alternative of TFieldRef, and a
// type TFieldRef does not hold fails to compile.
template <auto Member> TFieldRef Option(TStoredSettings& settings) {
    return &(settings.Options.*Member);
}
// The same for the colour scheme, which is kept beside the options and not among them.
template <auto Member> TFieldRef Colour(TStoredSettings& settings) {
    return &(settings.Scheme.*Member);
}
// Takes the preset's number as in the value name: PresetIcon<1> is element 0 of the array,
// PresetIcon<4> element 3.
template <int Preset> TFieldRef PresetIcon(TStoredSettings& settings) {
    return &settings.Options.ShowPresetTrayIcon[Preset - 1];
}
// The window's position lies directly in TStoredSettings, outside Options and Scheme, so it needs
// accessors of its own.
TFieldRef Left(TStoredSettings& settings) {
    return &settings.X;
}
TFieldRef Top(TStoredSettings& settings) {
    return &settings.Y;
}
TFieldRef DoubleClickSpeed(TStoredSettings& settings) {
    return &settings.DoubleClickSpeed;
}

// The names are those in the settings file, so renaming one loses what users have stored. Row
// order is the order of writing at shutdown. A row is enough to have a value read, but an AtOnce
// row is written only by its setter, and the shutdown batch takes main key rows alone, whatever a
// Colors row says. FMinimizeInTray is written yet not read, so every start has its default of
// true; FStorePosition is read but not written back.
constexpr std::array Table = {
    // The shutdown batch, in its order.
    TSetting{"X", K::Main, S::AtShutdown, R::Plain, Left},
    TSetting{"Y", K::Main, S::AtShutdown, R::Plain, Top},
    TSetting{"FSchemeName", K::Main, S::AtShutdown, R::Plain, Option<&TSettings::FSchemeName>},
    TSetting{"FIdleTime", K::Main, S::AtShutdown, R::Plain, Option<&TSettings::FIdleTime>},
    TSetting{"ShowPresetTrayIcon1", K::Main, S::AtShutdown, R::Plain, PresetIcon<1>},
    TSetting{"ShowPresetTrayIcon2", K::Main, S::AtShutdown, R::Plain, PresetIcon<2>},
    TSetting{"ShowPresetTrayIcon3", K::Main, S::AtShutdown, R::Plain, PresetIcon<3>},
    TSetting{"ShowPresetTrayIcon4", K::Main, S::AtShutdown, R::Plain, PresetIcon<4>},
    TSetting{"FIdleMinimize", K::Main, S::AtShutdown, R::Plain, Option<&TSettings::FIdleMinimize>},
    TSetting{AlwaysOnTopValue, K::Main, S::AtOnceAndShutdown, R::Plain,
             Option<&TSettings::FAlwaysOnTop>},
    TSetting{"FTrayAdjust", K::Main, S::AtShutdown, R::Plain, Option<&TSettings::FTrayAdjust>},
    TSetting{"FHideIfNotInUse", K::Main, S::AtShutdown, R::Plain,
             Option<&TSettings::FHideIfNotInUse>},
    TSetting{"FMinimizeInTray", K::Main, S::AtShutdown, R::NotRead,
             Option<&TSettings::FMinimizeInTray>},
    TSetting{DoubleClickMuteValue, K::Main, S::AtOnceAndShutdown, R::Plain,
             Option<&TSettings::FDoubleClickMute>},
    TSetting{"FReverse", K::Main, S::AtShutdown, R::Plain, Option<&TSettings::FReverse>},
    TSetting{"FNormalizeBass", K::Main, S::AtShutdown, R::Plain,
             Option<&TSettings::FNormalizeBass>},
    TSetting{"FNormalizeTreble", K::Main, S::AtShutdown, R::Plain,
             Option<&TSettings::FNormalizeTreble>},
    TSetting{"FNormalizeBalance", K::Main, S::AtShutdown, R::Plain,
             Option<&TSettings::FNormalizeBalance>},
    TSetting{"FNormalizeVolume", K::Main, S::AtShutdown, R::Plain,
             Option<&TSettings::FNormalizeVolume>},
    TSetting{"FStartMinimized", K::Main, S::AtShutdown, R::Plain,
             Option<&TSettings::FStartMinimized>},
    TSetting{"FGlobalHotkeys", K::Main, S::AtShutdown, R::Plain,
             Option<&TSettings::FGlobalHotkeys>},
    TSetting{MediaKeysValue, K::Main, S::AtShutdown, R::Plain, Option<&TSettings::FMediaKeys>},
    TSetting{MixerDeviceValue, K::Main, S::AtShutdown, R::Plain, Option<&TSettings::FMixerDevice>},
    TSetting{NotifyChangesValue, K::Main, S::AtShutdown, R::Plain,
             Option<&TSettings::FNotifyChanges>},

    // Stored by the option setters, or never.
    TSetting{LaunchCommandValue, K::Main, S::AtOnce, R::NonEmpty,
             Option<&TSettings::FDefaultPopupMenuCommand>},
    TSetting{LaunchNameValue, K::Main, S::AtOnce, R::NonEmpty, Option<&TSettings::FPopupMenuName>},
    TSetting{ShowTooltipsValue, K::Main, S::AtOnce, R::Plain, Option<&TSettings::FShowTooltips>},
    // A change lasts until the program ends.
    TSetting{"FStorePosition", K::Main, S::Never, R::Plain, Option<&TSettings::FStorePosition>},

    TSetting{TrayIconOriginalValue, K::Colors, S::AtOnce, R::Plain,
             Option<&TSettings::FTrayIconOriginal>},
    TSetting{TrayIconMutedValue, K::Colors, S::AtOnce, R::Plain,
             Option<&TSettings::FTrayIconMuted>},
    TSetting{window::GradientTypeValue, K::Colors, S::AtOnce, R::GradientType,
             Colour<&TColourScheme::FGradientType>},
    TSetting{window::BkgColorValue, K::Colors, S::AtOnce, R::Plain,
             Colour<&TColourScheme::FBkgColor>},
    TSetting{window::PresetsColorValue, K::Colors, S::AtOnce, R::Plain,
             Colour<&TColourScheme::FPresetsColor>},
    TSetting{window::SliderColorValue, K::Colors, S::AtOnce, R::Plain,
             Colour<&TColourScheme::FSliderColor>},
    TSetting{window::HighColorValue, K::Colors, S::AtOnce, R::Plain,
             Colour<&TColourScheme::FHighColor>},
    TSetting{window::MidColorValue, K::Colors, S::AtOnce, R::Plain,
             Colour<&TColourScheme::FMidColor>},
    TSetting{window::LowColorValue, K::Colors, S::AtOnce, R::Plain,
             Colour<&TColourScheme::FLowColor>},
    TSetting{window::IndicatorBkgColorValue, K::Colors, S::AtOnce, R::Plain,
             Colour<&TColourScheme::FIndicatorBkgColor>},
    TSetting{window::IndicatorFrgColorValue, K::Colors, S::AtOnce, R::Plain,
             Colour<&TColourScheme::FIndicatorFrgColor>},

    // The desktop's, read only.
    TSetting{"DoubleClickSpeed", K::Mouse, S::Never, R::Plain, DoubleClickSpeed},
};

} // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and callers
// may keep pointers to its rows.
std::span<const TSetting> SettingsTable() {
    return Table;
}

// Compares the name exactly, case included, and looks at no key, so a name used under two keys
// would give the earlier row. An unknown name gives null, which the caller must check.
const TSetting* FindSetting(std::string_view name) {
    const auto found = std::find_if(Table.begin(), Table.end(),
                                    [name](const TSetting& entry) { return entry.Name == name; });
    return found == Table.end() ? nullptr : &*found;
}

// Values written at once may be due at shutdown as well, hence two cases. The setting's key is not
// considered here; WriteShutdownBatch tests it separately.
bool StoredAtShutdown(const TSetting& setting) {
    return setting.Stored == S::AtShutdown || setting.Stored == S::AtOnceAndShutdown;
}

} // namespace unMain
