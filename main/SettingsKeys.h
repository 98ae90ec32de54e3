#pragma once
// The keys of the full edition's settings. All but the mouse key are under
// HKEY_LOCAL_MACHINE; the mouse key is under HKEY_CURRENT_USER and is only
// read, never created.

#include "platform/registry/KeyPath.h"
#include "window/Layout.h"

#include <string>
#include <string_view>

namespace unMain {

using registry::TKeyPath;

inline constexpr std::string_view MainKey = "SOFTWARE\\Orsolind Software\\Korvane";
inline constexpr std::string_view ColorsSubkey = "Colors";
inline constexpr std::string_view ColorsKey = TKeyPath<MainKey, ColorsSubkey>::Value;

// The presets' subkeys of the main key: "Preset" followed by 1 to 4.
inline constexpr std::string_view PresetSubkeyPrefix = "Preset";
inline std::string PresetKey(int presetNumber) {
    return std::string(MainKey) + registry::KeySeparator + std::string(PresetSubkeyPrefix) +
           std::to_string(presetNumber);
}

inline constexpr std::string_view MouseKey = "Control Panel\\Mouse";

} // namespace unMain
