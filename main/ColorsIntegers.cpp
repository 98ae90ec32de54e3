#include "ColorsIntegers.h"

#include "SettingsFile.h"
#include "SettingsKeys.h"
#include "platform/registry/Registry.h"

namespace unMain {

std::int32_t ReadColorsInteger(std::string_view name, std::int32_t defaultValue) {
    bool opened = false;
    registry::TRegistry store = OpenSettingsKey(ColorsKey, &opened);
    if (!opened) return defaultValue;
    const auto value = store.TryReadInteger(name);
    store.CloseKey();
    return value.value_or(defaultValue);
}

void WriteColorsInteger(std::string_view name, std::int32_t value) {
    bool opened = false;
    registry::TRegistry store = OpenSettingsKey(ColorsKey, &opened);
    if (!opened) return;
    try {
        store.WriteInteger(name, value);
    } catch (const registry::ERegistryException&) {
        // The colour stays in force for this run; the next start uses the old one.
    }
    store.CloseKey();
}

} // namespace unMain
