#pragma once
// Key paths joined at compile time, so each name is written once.

#include "platform/registry/KeyNames.h"

#include <array>
#include <cstddef>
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

} // namespace registry
