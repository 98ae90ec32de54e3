/*
 * Converts between UTF-8 and UTF-16 and checks that text is well formed. DecodeUtf8 is the single
 * judge of valid UTF-8: the checks and the conversion to UTF-16 both step through text with it.
 * Malformed UTF-8 is replaced on the way to UTF-16, whereas malformed UTF-16 makes the opposite
 * conversion fail as a whole.
 */
#include "platform/registry/Utf.h"

namespace registry {
namespace {

constexpr char32_t MaxCodePoint = 0x10FFFF;
constexpr char32_t SurrogateFirst = 0xD800;
constexpr char32_t LowSurrogateFirst = 0xDC00;
constexpr char32_t SurrogateLast = 0xDFFF;
constexpr char32_t FirstSupplementary = 0x10000;
constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsSurrogate(char32_t c) {
    return c >= SurrogateFirst && c <= SurrogateLast;
}

// Decodes one code point at `at` and moves past it; nullopt, not moving,
// when malformed.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
    // The caller must make sure that `at` is inside the text. The lead byte's high bits give the
    // length and its low bits start the code: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0; // below this the form is overlong
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = FirstSupplementary;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is malformed; this also keeps the loop below
    // within bounds.
    if (text.size() - at < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // C0 80 would decode to 0, which is below 0x80 and so refused as overlong.
    if (code < smallest || code > MaxCodePoint || IsSurrogate(code)) return std::nullopt;
    at += length;
    return code;
}

// Does not check its argument, so callers pass code points that are not surrogates. U+20AC becomes
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < FirstSupplementary) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Low byte first: 0x20AC is stored as AC 20. The unit must fit in 16 bits, as higher bits are
// lost.
void AppendUnit(std::vector<std::uint8_t>& out, char32_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size())
        if (!DecodeUtf8(text, at)) return false;
    return true;
}

bool IsStorableText(std::string_view text) {
    // The zero character is looked for separately because it is valid UTF-8.
    return text.find('\0') == std::string_view::npos && IsValidUtf8(text);
}

std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::optional<char32_t> decoded = DecodeUtf8(text, at);
        if (!decoded) {
            // DecodeUtf8 does not move on failure, so without this step the loop would never end.
            ++at; // a malformed byte stands for one replacement character
            decoded = ReplacementCharacter;
        }
        const char32_t c = *decoded;
        if (c < FirstSupplementary) {
            AppendUnit(out, c);
        } else {
            // The 20-bit offset is split into two halves of ten bits: U+1F600 has offset 0xF600,
            // giving 0x3D and 0x200, so the pair is D83D DE00.
            const char32_t offset = c - FirstSupplementary;
            AppendUnit(out, SurrogateFirst + (offset >> 10));
            AppendUnit(out, LowSurrogateFirst + (offset & 0x3FF));
        }
    }
    return out;
}

std::optional<std::string> Utf16LeToUtf8(const std::vector<std::uint8_t>& bytes) {
    return Utf16ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       TByteOrder::LittleEndian);
}

std::optional<std::string> Utf16ToUtf8(std::string_view bytes, TByteOrder order) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    // Position of the high byte within a unit; the low byte is at 1 - high.
    const std::size_t high = order == TByteOrder::BigEndian ? 0 : 1;
    const auto unitAt = [&](std::size_t at) -> char32_t {
        return static_cast<std::uint8_t>(bytes[at + 1 - high]) |
               (static_cast<std::uint8_t>(bytes[at + high]) << 8);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const char32_t unit = unitAt(at);
        if (!IsSurrogate(unit)) {
            AppendUtf8(out, unit);
            continue;
        }
        // A low surrogate cannot come first, and a high one needs two more bytes, the last of them
        // at at + 3.
        if (unit >= LowSurrogateFirst || at + 3 >= bytes.size()) return std::nullopt;
        const char32_t low = unitAt(at + 2);
        if (low < LowSurrogateFirst || low > SurrogateLast) return std::nullopt;
        AppendUtf8(out, FirstSupplementary + ((unit - SurrogateFirst) << 10) +
                            (low - LowSurrogateFirst));
        // Skips the low surrogate; the loop's own step skips the high one.
        at += 2;
    }
    return out;
}

} // namespace registry
