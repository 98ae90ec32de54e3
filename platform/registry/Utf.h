#pragma once
// UTF-8 checks and the UTF-16LE form in which the registry editor stores
// expandable strings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// Well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view text);

// What a name or a string value may hold: valid UTF-8 without a zero character.
bool IsStorableText(std::string_view text);

// The UTF-16LE code units of valid UTF-8 text, without a terminator.
std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text);

enum class TByteOrder { LittleEndian, BigEndian };

// nullopt for an odd byte count or a lone surrogate.
std::optional<std::string> Utf16LeToUtf8(const std::vector<std::uint8_t>& bytes);
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, TByteOrder order);

} // namespace registry
