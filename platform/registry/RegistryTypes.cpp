/*
 * Maps root keys to their names and back by searching one small table in both directions.
 */
#include "platform/registry/RegistryTypes.h"

#include "platform/registry/KeyNames.h"

#include <array>
#include <utility>

namespace registry {
namespace {

// A root key without an entry here gets an empty name and cannot be found by name.
constexpr std::array<std::pair<HKEY, std::string_view>, 2> RootKeyNames{{
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
}};

} // namespace

std::string_view RootKeyName(HKEY root) {
    for (const auto& [key, name] : RootKeyNames)
        if (key == root) return name;
    return {};
}

std::optional<HKEY> RootKeyFromName(std::string_view name) {
    for (const auto& [key, keyName] : RootKeyNames)
        if (SameName(keyName, name)) return key;
    return std::nullopt;
}

} // namespace registry
