#include "ColorsIntegers.h"

#include "SettingsKeys.h"
#include "platform/registry/Registry.h"

namespace unMain {

std::int32_t ReadColorsInteger(std::string_view name, std::int32_t defaultValue) {
    registry::TRegistry store;
    store.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    if (!store.OpenKey(ColorsKey, true)) return defaultValue;
    const auto value = store.TryReadInteger(name);
    store.CloseKey();
    return value.value_or(defaultValue);
}

void WriteColorsInteger(std::string_view name, std::int32_t value) {
    registry::TRegistry store;
    store.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    if (!store.OpenKey(ColorsKey, true)) return;
    try {
        store.WriteInteger(name, value);
    } catch (const registry::ERegistryException&) {
        // The colour stays in force for this run; the next start uses the old one.
    }
    store.CloseKey();
}

} // namespace unMain
