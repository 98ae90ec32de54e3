/*
 * Moves settings between the settings file and a TStoredSettings, with the settings table deciding
 * which value goes to which field. Reading starts from the defaults, walks the table once for each
 * of the mouse, main and Colors keys, and then fetches the preset names, which are not in the
 * table. At shutdown the same table is walked again for the main key's values that are due then.
 * Both directions open a registry batch before touching a key, and that order is what gathers
 * their changes into one replacement of the file.
 */
#include "SettingsFile.h"

#include "ColorsIntegers.h"
#include "SettingsKeys.h"
#include "SettingsTable.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <type_traits>

namespace unMain {
namespace {

// Anything but the three known types becomes gtRadial. The comparison is made before narrowing to
// a byte, so a stored 256 is not first cut down to 0.
std::uint8_t GradientTypeFrom(std::int32_t stored) {
    using namespace window;
    return stored == gtLinear || stored == gtRadial || stored == gtCorner
               ? static_cast<std::uint8_t>(stored)
               : static_cast<std::uint8_t>(gtRadial);
}

// Fills one field from an open key; an unreadable value leaves it alone.
void ReadInto(registry::TRegistry& key, const TSetting& setting, TFieldRef field) {
    // The field's own type picks the branch at compile time, so a new type in TFieldRef needs a
    // look here and in WriteFrom.
    std::visit(
        [&](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<T, bool>) {
                if (const auto value = key.TryReadBool(setting.Name)) *target = *value;
            } else if constexpr (std::is_same_v<T, std::string>) {
                const auto value = key.TryReadString(setting.Name);
                // An empty string counts as a value unless the setting's rule is NonEmpty; then
                // the default stays.
                if (value && !(value->empty() && setting.Read == TReadRule::NonEmpty))
                    *target = *value;
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                if (const auto value = key.TryReadInteger(setting.Name))
                    *target = setting.Read == TReadRule::GradientType
                                  ? GradientTypeFrom(*value)
                                  : static_cast<std::uint8_t>(*value);
            } else {
                // An optional field lands here too, and stays empty when the value is missing.
                if (const auto value = key.TryReadInteger(setting.Name)) *target = *value;
            }
        },
        field);
}

// The counterpart of ReadInto, without its read rules. An optional without a value is written as
// 0, and a byte is widened to the 32-bit integer the file holds.
void WriteFrom(registry::TRegistry& key, const TSetting& setting, TFieldRef field) {
    std::visit(
        [&](auto* source) {
            using T = std::remove_pointer_t<decltype(source)>;
            if constexpr (std::is_same_v<T, bool>)
                key.WriteBool(setting.Name, *source);
            else if constexpr (std::is_same_v<T, std::string>)
                key.WriteString(setting.Name, *source);
            else if constexpr (std::is_same_v<T, std::optional<std::int32_t>>)
                key.WriteInteger(setting.Name, source->value_or(0));
            else
                key.WriteInteger(setting.Name, static_cast<std::int32_t>(*source));
        },
        field);
}

// One key's values; a key that cannot be opened leaves every default.
void ReadKey(TStoredSettings& values, TSettingsKey which, registry::HKEY root,
             std::string_view path, bool canCreate) {
    registry::TRegistry key;
    key.SetRootKey(root);
    if (!key.OpenKey(path, canCreate)) return;
    // A NotRead setting keeps its default here, though the shutdown batch may still write it.
    for (const TSetting& setting : SettingsTable())
        if (setting.Key == which && setting.Read != TReadRule::NotRead)
            ReadInto(key, setting, setting.Field(values));
}

} // namespace

// The key is returned even when opening failed, so a caller that must tell the cases apart has to
// pass `opened`.
registry::TRegistry OpenSettingsKey(std::string_view path, bool* opened) {
    registry::TRegistry key;
    key.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    const bool done = key.OpenKey(path, true);
    if (opened) *opened = done;
    return key;
}

// Serves both start-up and the recall of a preset whose stored name is missing or empty.
std::string DefaultPresetName(int presetNumber) {
    return "Preset " + std::to_string(presetNumber);
}

TStoredSettings ReadStoredSettings() {
    // The keys a first start makes reach the file in one replacement, not
    // one each (every replacement waits for the disk).
    registry::TRegistryBatch madeKeys;
    TStoredSettings values;
    // The one call that does not create its key: the mouse settings belong to the desktop.
    ReadKey(values, TSettingsKey::Mouse, registry::HKEY_CURRENT_USER, MouseKey, false);
    ReadKey(values, TSettingsKey::Main, registry::HKEY_LOCAL_MACHINE, MainKey, true);
    ReadKey(values, TSettingsKey::Colors, registry::HKEY_LOCAL_MACHINE, ColorsKey, true);
    for (int preset = 1; preset <= PresetCount; ++preset) {
        // A key that did not open and a stored empty name end alike: preset 3 is then called
        // "Preset 3".
        bool opened = false;
        registry::TRegistry key = OpenSettingsKey(PresetKey(preset), &opened);
        std::string name;
        if (opened) name = key.TryReadString(PresetNameValue).value_or("");
        values.Options.FPresetNames[preset - 1] = name.empty() ? DefaultPresetName(preset) : name;
    }
    try {
        madeKeys.Commit();
    } catch (const registry::ERegistryException&) {
        // As a key that cannot be made one by one: the defaults serve, and
        // what keeps the file from being written is told at start-up.
    }
    return values;
}

// The values are not changed; the reference is non-const because the table's accessors hand out
// writable pointers.
void WriteShutdownBatch(TStoredSettings& values) {
    // One replacement of the file for the whole batch.
    registry::TRegistryBatch batch;
    registry::TRegistry key = OpenSettingsKey(MainKey);
    for (const TSetting& setting : SettingsTable())
        if (setting.Key == TSettingsKey::Main && StoredAtShutdown(setting))
            WriteFrom(key, setting, setting.Field(values));
    // Reached only if every write succeeded, since a failing one throws past it.
    batch.Commit();
}

void TRegistrySettingsStore::WriteMainBool(std::string_view name, bool value) {
    // The key is opened for this one write and released at the end of the statement.
    OpenSettingsKey(MainKey).WriteBool(name, value);
}

void TRegistrySettingsStore::WriteColorsInteger(std::string_view name, std::int32_t value) {
    // The qualification is needed: the bare name would find this method and call itself without
    // end.
    unMain::WriteColorsInteger(name, value);
}

} // namespace unMain
