#pragma once
// The keys of the programs' settings. All but the mouse key are under
// HKEY_LOCAL_MACHINE; the mouse key is under HKEY_CURRENT_USER and is only
// read, never created.

#include "platform/registry/KeyNames.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace registry {

// Joins key names with backslashes at compile time, so each name is
// written once.
template <const std::string_view&... Names> struct TKeyPath {
    static constexpr std::size_t Length = ((Names.size() + 1) + ...) - 1;
    static constexpr std::array<char, Length> Chars = [] {
        std::array<char, Length> chars{};
        std::size_t at = 0;
        const auto append = [&](std::string_view name) {
            if (at != 0) chars[at++] = KeySeparator;
            for (char c : name)
                chars[at++] = c;
        };
        (append(Names), ...);
        return chars;
    }();
    static constexpr std::string_view Value{Chars.data(), Chars.size()};
};

inline constexpr std::string_view MainKey = "SOFTWARE\\Orsolind Software\\Korvane";
inline constexpr std::string_view ColorsSubkey = "Colors";
inline constexpr std::string_view ColorsKey = TKeyPath<MainKey, ColorsSubkey>::Value;

// The presets' subkeys of the main key: "Preset" followed by 1 to 4.
inline constexpr std::string_view PresetSubkeyPrefix = "Preset";
inline constexpr int PresetCount = 4;
inline std::string PresetKey(int presetNumber) {
    return std::string(MainKey) + KeySeparator + std::string(PresetSubkeyPrefix) +
           std::to_string(presetNumber);
}

inline constexpr std::string_view MouseKey = "Control Panel\\Mouse";

} // namespace registry
