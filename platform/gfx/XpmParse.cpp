#include "platform/gfx/Xpm.h"

#include "platform/gfx/GraphicError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gfx {

namespace {

// Larger pictures are refused as damaged rather than allocated.
constexpr int MaxSide = 4096;
constexpr int MaxCharsPerPixel = 2;
constexpr int CharBits = 8;
constexpr int HexBase = 16;
constexpr int ShortHexScale = 17; // #RGB: each digit d stands for dd
constexpr std::size_t ChannelCount = 3;
constexpr std::size_t SignificantHexDigits = 2;
constexpr std::size_t MaxDigitsPerChannel = 4;
constexpr std::size_t MaxHexDigits = MaxDigitsPerChannel * ChannelCount;
constexpr std::size_t HeaderValueCount = 4; // width, height, colours, chars per pixel

// The visual kinds of a colour table entry, in the order they are preferred.
constexpr std::array<std::string_view, 4> ColourKeys{"c", "g", "g4", "m"};
constexpr std::string_view SymbolicKey = "s";

[[noreturn]] void Fail(const std::string& what) {
    throw EInvalidGraphic("Invalid XPM picture: " + what);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos])))
            ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && !std::isspace(static_cast<unsigned char>(line[pos])))
            ++pos;
        if (pos > start) words.push_back(line.substr(start, pos - start));
    }
    return words;
}

std::optional<int> ReadNumber(std::string_view word, int base = 10) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

struct THeader {
    int Width = 0;
    int Height = 0;
    int Colours = 0;
    int CharsPerPixel = 0;
};

THeader ReadHeader(std::string_view line) {
    const auto words = Words(line);
    if (words.size() < HeaderValueCount)
        Fail("the values line " + Quoted(line) + " needs four numbers");
    std::array<int, HeaderValueCount> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto number = ReadNumber(words[i]);
        if (!number) Fail("the values line " + Quoted(line) + " needs four numbers");
        values[i] = *number;
    }
    const THeader header{values[0], values[1], values[2], values[3]};
    if (header.Width < 1 || header.Width > MaxSide || header.Height < 1 || header.Height > MaxSide)
        Fail("size " + std::to_string(header.Width) + "x" + std::to_string(header.Height) +
             " is out of range");
    if (header.CharsPerPixel < 1 || header.CharsPerPixel > MaxCharsPerPixel)
        Fail(std::to_string(header.CharsPerPixel) + " characters per pixel are not supported");
    const int maxColours = 1 << (CharBits * header.CharsPerPixel);
    if (header.Colours < 1 || header.Colours > maxColours)
        Fail(std::to_string(header.Colours) + " colours cannot be keyed");
    return header;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsHex(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Nothing for None. Hex values of 1 to 4 digits per channel are accepted;
// only the two most significant digits of a channel count.
std::optional<TRGB> ReadColourValue(std::string_view value) {
    const std::string name = Lower(value);
    if (name == "none") return std::nullopt;
    if (name == "black") return ToRGB(clBlack);
    if (name == "white") return ToRGB(clWhite);
    const std::string_view digits =
        std::string_view(name).substr(std::min<std::size_t>(1, name.size()));
    if (name.empty() || name[0] != '#' || !IsHex(digits) || digits.size() % ChannelCount != 0 ||
        digits.size() > MaxHexDigits)
        Fail("colour " + Quoted(value) + " is not #RRGGBB or None");
    const std::size_t perChannel = digits.size() / ChannelCount;
    std::array<std::uint8_t, ChannelCount> channels{};
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const std::string_view top =
            digits.substr(c * perChannel, std::min(perChannel, SignificantHexDigits));
        const int number = *ReadNumber(top, HexBase);
        channels[c] = static_cast<std::uint8_t>(perChannel == 1 ? number * ShortHexScale : number);
    }
    return TRGB{channels[0], channels[1], channels[2]};
}

std::uint32_t KeyCode(std::string_view chars) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < chars.size(); ++i)
        code |= std::uint32_t{static_cast<unsigned char>(chars[i])} << (CharBits * i);
    return code;
}

using TPalette = std::unordered_map<std::uint32_t, std::optional<TRGB>>;

// The value of the most preferred visual kind in a colour table entry.
std::optional<TRGB> ReadEntry(std::string_view line, std::string_view definition) {
    const auto words = Words(definition);
    std::unordered_map<std::string_view, std::string_view> values;
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const bool known =
            std::find(ColourKeys.begin(), ColourKeys.end(), words[i]) != ColourKeys.end() ||
            words[i] == SymbolicKey;
        if (!known) Fail("colour entry " + Quoted(line) + " has no known kind " + Quoted(words[i]));
        values[words[i]] = words[i + 1];
    }
    if (words.size() % 2 != 0) Fail("colour entry " + Quoted(line) + " lacks a value");
    for (const std::string_view key : ColourKeys)
        if (const auto found = values.find(key); found != values.end())
            return ReadColourValue(found->second);
    Fail("colour entry " + Quoted(line) + " has no colour");
}

TPalette ReadPalette(std::span<const std::string_view> entries, int charsPerPixel) {
    TPalette palette;
    const auto keyLength = static_cast<std::size_t>(charsPerPixel);
    for (const std::string_view line : entries) {
        if (line.size() <= keyLength) Fail("colour entry " + Quoted(line) + " is too short");
        const std::string_view key = line.substr(0, keyLength);
        if (!palette.emplace(KeyCode(key), ReadEntry(line, line.substr(keyLength))).second)
            Fail("colour key " + Quoted(key) + " is defined twice");
    }
    return palette;
}

} // namespace

TXpmImage ParseXpm(std::span<const std::string_view> lines) {
    if (lines.empty()) Fail("there is no values line");
    const THeader header = ReadHeader(lines[0]);
    const auto colours = static_cast<std::size_t>(header.Colours);
    const auto rows = static_cast<std::size_t>(header.Height);
    if (lines.size() < 1 + colours + rows)
        Fail("expected " + std::to_string(colours) + " colours and " + std::to_string(rows) +
             " rows, found " + std::to_string(lines.size() - 1) + " strings");
    const TPalette palette = ReadPalette(lines.subspan(1, colours), header.CharsPerPixel);

    TXpmImage image{TBitmap(header.Width, header.Height), TBitmap(header.Width, header.Height)};
    const auto keyLength = static_cast<std::size_t>(header.CharsPerPixel);
    const std::size_t rowLength = keyLength * static_cast<std::size_t>(header.Width);
    for (int y = 0; y < header.Height; ++y) {
        const std::string_view row = lines[1 + colours + static_cast<std::size_t>(y)];
        if (row.size() != rowLength)
            Fail("row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                 " characters instead of " + std::to_string(rowLength));
        const auto picture = image.Picture.ScanLine(y);
        const auto mask = image.Mask.ScanLine(y);
        for (std::size_t x = 0; x < picture.size(); ++x) {
            const std::string_view key = row.substr(x * keyLength, keyLength);
            const auto colour = palette.find(KeyCode(key));
            if (colour == palette.end())
                Fail("row " + std::to_string(y) + " uses the undefined key " + Quoted(key));
            picture[x] = colour->second.value_or(ToRGB(clBlack));
            mask[x] = ToRGB(colour->second ? clBlack : clWhite);
        }
    }
    return image;
}

TXpmImage ParseXpm(std::span<const char* const> lines) {
    std::vector<std::string_view> views;
    views.reserve(lines.size());
    for (const char* line : lines)
        views.emplace_back(line ? line : "");
    return ParseXpm(std::span<const std::string_view>(views));
}

} // namespace gfx
