#pragma once
// The full edition's settings in the settings file, by the settings table:
// start-up's reading, the shutdown batch, and the store the scheme setters
// write through.

#include "SettingsTable.h"
#include "platform/registry/Registry.h"
#include "window/SettingsStore.h"

namespace unMain {

// A fresh registry object on the machine-wide hive, opened on `path` and
// created when missing, as every access of the program opens its keys.
// When that fails `opened` says so; reads then give nothing and writes raise.
registry::TRegistry OpenSettingsKey(std::string_view path, bool* opened = nullptr);

// Every value the table reads, and each preset's name ("Preset n" when it
// has none); what cannot be read keeps its default. Opens (creating) the
// main key, the Colors key and the preset keys; never creates the mouse key.
TStoredSettings ReadStoredSettings();

// The shutdown batch to the main key, in the table's order, as one
// replacement of the file. The first value that fails raises "Failed to set
// data for '%s'"; the values after it are not written.
void WriteShutdownBatch(TStoredSettings& values);

class TRegistrySettingsStore final : public window::TSettingsStore {
public:
    void WriteColorsInteger(std::string_view name, std::int32_t value) override;
    // A boolean of the main key, written at once; a failure raises
    // "Failed to set data for '%s'".
    void WriteMainBool(std::string_view name, bool value);
};

} // namespace unMain
