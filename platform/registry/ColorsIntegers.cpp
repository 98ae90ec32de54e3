#include "platform/registry/ColorsIntegers.h"

#include "platform/registry/KorvaneKeys.h"
#include "platform/registry/Registry.h"

namespace registry {

std::int32_t ReadColorsInteger(std::string_view name, std::int32_t defaultValue) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(ColorsKey, true)) return defaultValue;
    const auto value = registry.TryReadInteger(name);
    registry.CloseKey();
    return value.value_or(defaultValue);
}

void WriteColorsInteger(std::string_view name, std::int32_t value) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(ColorsKey, true)) return;
    try {
        registry.WriteInteger(name, value);
    } catch (const ERegistryException&) {
        // The colour stays in force for this run; the next start uses the old one.
    }
    registry.CloseKey();
}

} // namespace registry
