/*
 * Converts text between UTF-8 and Windows-1252 one character at a time. On the way to bytes,
 * DecodeOne cuts off one sequence and ByteOf looks up its byte; a failure in either step becomes a
 * counted replacement. On the way back, each byte picks its character from the same table or
 * stands for itself, and AppendUtf8 encodes it. The order of the table therefore carries both
 * directions: an entry's index plus 0x80 is its byte. The functions share no mutable state.
 */
#include "options/Cp1252.h"

#include <array>
#include <cstdint>
#include <optional>

namespace options {
namespace {

// The characters of bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
constexpr char32_t HighControlsFirst = 0x80;
constexpr char32_t HighControlsEnd = 0xA0;
constexpr char32_t LastByte = 0xFF;
constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr char32_t SurrogatesFirst = 0xD800;
constexpr char32_t SurrogatesLast = 0xDFFF;

std::optional<std::uint8_t> ByteOf(char32_t code) {
    // Codes 0x80..0x9F must not take this shortcut. U+0081 is in the table at index 1 and gives
    // 0x81, but U+0080 is absent and gives none, because byte 0x80 means U+20AC.
    if (code < HighControlsFirst || (code >= HighControlsEnd && code <= LastByte))
        return static_cast<std::uint8_t>(code);
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == code) return static_cast<std::uint8_t>(HighControlsFirst + i);
    return std::nullopt;
}

struct TDecoded {
    std::optional<char32_t> Code; // none for a byte that starts no valid sequence
    std::size_t Length = 1;
};

// One UTF-8 sequence at the start of `text`; no overlong forms, no surrogates.
TDecoded DecodeOne(std::string_view text) {
    // Reads the first byte unchecked, so `text` must not be empty; the loop in Cp1252FromUtf8
    // tests that.
    const auto lead = static_cast<std::uint8_t>(text[0]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    // A failure returns the default Length of 1, so the caller steps over one byte and tries
    // again: a cut-off E2 82 ends as two replacements.
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = code << 6 | (next & 0x3F);
    }
    // `least` catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (code < least || code > LastCodePoint || (code >= SurrogatesFirst && code <= SurrogatesLast))
        return {};
    return {code, length};
}

// Writes three bytes at most, so `code` must be below 0x10000; the table and the plain bytes stay
// well under that.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

TCp1252Text Cp1252FromUtf8(std::string_view utf8, std::size_t limit) {
    TCp1252Text result;
    result.Bytes.reserve(utf8.size());
    // The limit counts output bytes, replacements included, so a multi-byte sequence is never cut
    // in half by it.
    while (!utf8.empty() && result.Bytes.size() < limit) {
        const TDecoded decoded = DecodeOne(utf8);
        const std::optional<std::uint8_t> byte =
            decoded.Code ? ByteOf(*decoded.Code) : std::nullopt;
        if (byte) {
            result.Bytes += static_cast<char>(*byte);
        } else {
            result.Bytes += Cp1252Replacement;
            ++result.Replaced;
        }
        utf8.remove_prefix(decoded.Length);
    }
    return result;
}

std::string Utf8FromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        const bool high = byte >= HighControlsFirst && byte < HighControlsEnd;
        AppendUtf8(out, high ? HighControls[byte - HighControlsFirst] : char32_t{byte});
    }
    return out;
}

} // namespace options
