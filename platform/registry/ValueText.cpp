/*
 * Translates between typed values and the text of a value line in the hive file. ParseValueData
 * picks a reader by how the data starts and yields rdUnknown for what it cannot read, without
 * throwing for malformed data. FormatValueLine goes the other way and throws std::invalid_argument
 * for what the file cannot hold. The hive format matters only for strings in hex form, which are
 * UTF-16LE in Version5 and single bytes otherwise.
 */
#include "platform/registry/ValueText.h"

#include "platform/registry/TextScan.h"
#include "platform/registry/Utf.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace registry {
namespace {

constexpr char Escape = '\\';
constexpr std::string_view DwordTag = "dword:";
constexpr std::string_view HexTypeTag = "hex(";
constexpr std::string_view ExpandStringTag = "hex(2):";
constexpr std::string_view DefaultValueName = "@";
// A dword holds at most eight hex digits; more is not a 32-bit number.
constexpr std::size_t MaxDwordDigits = 8;
constexpr std::size_t MaxByteDigits = 2;
constexpr int HexBase = 16;
// The registry editor keeps hex data within 80 columns, continuing with a
// backslash and an indent of two spaces.
constexpr std::size_t MaxLineLength = 80;
constexpr std::string_view ContinuationIndent = "  ";
constexpr std::string_view HexDigits = "0123456789abcdef";
constexpr unsigned BitsPerHexDigit = 4;
constexpr unsigned HexDigitMask = 0xF;
constexpr unsigned BitsPerByte = 8;

using TBytes = std::vector<std::uint8_t>;

// The whole of `digits` must be hex digits; an empty or overlong run is refused before conversion,
// so with at most eight digits the value cannot overflow.
std::optional<std::uint32_t> ParseHexNumber(std::string_view digits, std::size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, HexBase);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::size_t HexDigitCount(std::string_view text) {
    std::size_t count = 0;
    while (count < text.size() && IsHexDigit(text[count]))
        ++count;
    return count;
}

TRegValue ParseDword(std::string_view rest) {
    rest = TrimLeft(rest);
    const std::size_t digits = HexDigitCount(rest);
    // All digits are counted first, so a ninth one makes the number invalid instead of being cut
    // off. " 0000000a ; note" gives 10.
    const auto number = ParseHexNumber(rest.substr(0, digits), MaxDwordDigits);
    if (!number || !IsBlankOrComment(rest.substr(digits))) return {};
    return TRegValue::OfInteger(*number);
}

// "41,00,42,00" up to a comment; a trailing comma is allowed.
std::optional<TBytes> ParseHexBytes(std::string_view csv) {
    csv = Trim(csv.substr(0, csv.find(CommentStart)));
    TBytes bytes;
    while (!csv.empty()) {
        const std::size_t comma = std::min(csv.find(','), csv.size());
        // An empty item, as between the commas of "41,,00", fails here and with it the whole list.
        const auto byte = ParseHexNumber(Trim(csv.substr(0, comma)), MaxByteDigits);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*byte));
        // After a trailing comma nothing is left, so the loop ends without seeing an empty item.
        csv.remove_prefix(std::min(comma + 1, csv.size()));
    }
    return bytes;
}

// A string in hex form ends at its first zero character.
std::optional<std::string> DecodeHexText(TBytes bytes, THiveFormat format) {
    std::optional<std::string> text;
    if (format == THiveFormat::Version5) {
        // Steps by whole units, because two zero bytes side by side may belong to different
        // characters: in 41 00 00 01 the middle pair ends nothing.
        for (std::size_t at = 0; at + 1 < bytes.size(); at += 2)
            if (bytes[at] == 0 && bytes[at + 1] == 0) {
                bytes.resize(at);
                break;
            }
        // An odd byte left over fails the conversion, unless it came after the terminator and was
        // cut off with it.
        text = Utf16LeToUtf8(bytes);
    } else {
        text = std::string(UpToNul(std::string(bytes.begin(), bytes.end())));
    }
    if (!text || !IsStorableText(*text)) return std::nullopt;
    return text;
}

TRegValue DecodeHexValue(std::uint32_t type, TBytes bytes, THiveFormat format) {
    // A dword of any other size falls through and becomes rdUnknown.
    if (type == REG_DWORD && bytes.size() == sizeof(std::uint32_t)) {
        std::uint32_t littleEndian = 0;
        // Walks from the last byte, the most significant: 0a,00,00,00 gives 10.
        for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
            littleEndian = littleEndian << BitsPerByte | *byte;
        return TRegValue::OfInteger(littleEndian);
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
    auto text = DecodeHexText(std::move(bytes), format);
    if (!text) return {};
    return TRegValue::OfText(type == REG_SZ ? TRegDataType::rdString : TRegDataType::rdExpandString,
                             std::move(*text));
}

// Receives what follows "hex(", such as "2):41,00", and needs the colon directly after the
// bracket.
TRegValue ParseHexData(std::string_view afterTag, THiveFormat format) {
    const std::size_t close = afterTag.find(')');
    if (close == std::string_view::npos || close + 1 >= afterTag.size() ||
        afterTag[close + 1] != ':')
        return {};
    const auto type = ParseHexNumber(afterTag.substr(0, close), MaxDwordDigits);
    // Skips both the bracket and the colon.
    const auto bytes = ParseHexBytes(afterTag.substr(close + 2));
    if (!type || !bytes) return {};
    return DecodeHexValue(*type, *bytes, format);
}

void AppendHexBytes(std::string& line, const TBytes& bytes, std::string_view newline) {
    // The name and tag already on the line count towards its width. An item such as "41," fits at
    // column 76, as 76 + 3 + 1 = 80, but moves to a new line at 77. The first item stays on the
    // first line however long the name is.
    std::size_t column = line.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string item{HexDigits[bytes[i] >> BitsPerHexDigit],
                         HexDigits[bytes[i] & HexDigitMask]};
        // The last byte has no comma, so the data does not look continued.
        if (i + 1 < bytes.size()) item += ',';
        // Room for the item and the backslash that would continue the line.
        if (i > 0 && column + item.size() + 1 > MaxLineLength) {
            line += Escape;
            line += newline;
            line += ContinuationIndent;
            column = ContinuationIndent.size();
        }
        line += item;
        column += item.size();
    }
}

// The terminator is part of the stored data: "A" becomes 41 00 00 00 in Version5 and 41 00
// otherwise.
TBytes ExpandStringBytes(std::string_view text, THiveFormat format) {
    if (format == THiveFormat::Version5) {
        TBytes bytes = Utf8ToUtf16Le(text);
        bytes.insert(bytes.end(), 2, 0);
        return bytes;
    }
    TBytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// Hands back its own argument by reference, so the check can sit inside an expression; a temporary
// passed in lives only until that expression ends.
const std::string& RequireStorable(const std::string& text) {
    if (!IsStorableText(text)) throw std::invalid_argument("text is not storable");
    return text;
}

} // namespace

std::string QuoteText(std::string_view text) {
    std::string quoted(1, Quote);
    for (char c : text) {
        switch (c) {
        case Escape:
        case Quote:
            quoted += Escape;
            quoted += c;
            break;
        // A raw line break would end the value's line in the file, so it is written as an escape
        // that UnquoteText turns back.
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        default:
            quoted += c;
        }
    }
    quoted += Quote;
    return quoted;
}

// The first character is taken to be the opening quote and is not checked. The returned length
// counts both quotes, so the caller can look at what follows: "a\"b" gives the text a"b and length
// 6.
std::optional<TQuotedText> UnquoteText(std::string_view text) {
    std::string unescaped;
    for (std::size_t at = 1; at < text.size(); ++at) {
        const char c = text[at];
        if (c == Quote) return TQuotedText{std::move(unescaped), at + 1};
        if (c != Escape) {
            unescaped += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, and the string is not closed.
        if (++at == text.size()) return std::nullopt;
        switch (text[at]) {
        case 'n':
            unescaped += '\n';
            break;
        case 'r':
            unescaped += '\r';
            break;
        case '0':
            // A zero character cannot be stored, so the whole string is refused.
            return std::nullopt;
        default:
            // \\, \" and, as the registry editor reads them, any other pair.
            unescaped += text[at];
        }
    }
    // The text ended before a closing quote.
    return std::nullopt;
}

TRegValue ParseValueData(std::string_view data, THiveFormat format) {
    if (!data.empty() && data.front() == Quote) {
        auto quoted = UnquoteText(data);
        // Only blanks or a comment may follow the closing quote; anything else makes the value
        // unknown, not shortened.
        if (!quoted || !IsBlankOrComment(data.substr(quoted->Length)) ||
            !IsStorableText(quoted->Text))
            return {};
        return TRegValue::OfText(TRegDataType::rdString, std::move(quoted->Text));
    }
    if (StartsWithNoCase(data, DwordTag)) return ParseDword(data.substr(DwordTag.size()));
    if (StartsWithNoCase(data, HexTypeTag))
        return ParseHexData(data.substr(HexTypeTag.size()), format);
    // This includes plain "hex:" data, as the tag needs the opening bracket.
    return {};
}

std::string FormatValueLine(std::string_view name, const TRegValue& value, THiveFormat format,
                            std::string_view newline) {
    // The default value is a bare @, while a value really named "@" is written in quotes, so the
    // two stay distinct.
    std::string line = name.empty() ? std::string(DefaultValueName)
                                    : QuoteText(RequireStorable(std::string(name)));
    line += '=';
    switch (value.Type) {
    case TRegDataType::rdString:
        line += QuoteText(RequireStorable(value.Text));
        break;
    case TRegDataType::rdInteger: {
        std::string digits(MaxDwordDigits, '0');
        std::uint32_t rest = value.Integer;
        // Filled from the right, four bits at a time, over a row of zeros: 10 gives 0000000a.
        for (auto digit = digits.rbegin(); digit != digits.rend();
             ++digit, rest >>= BitsPerHexDigit)
            *digit = HexDigits[rest & HexDigitMask];
        line += DwordTag;
        line += digits;
        break;
    }
    case TRegDataType::rdExpandString:
        line += ExpandStringTag;
        // The line is passed with its name and tag, which the 80-column limit has to count.
        AppendHexBytes(line, ExpandStringBytes(RequireStorable(value.Text), format), newline);
        break;
    default:
        // An rdUnknown or rdNone value has no text form here, so it raises instead of writing an
        // incomplete line.
        throw std::invalid_argument("the store does not write values of this type");
    }
    line += newline;
    return line;
}

} // namespace registry
