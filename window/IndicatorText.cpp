/*
 * Turns a text into the one-byte characters the indicator can draw and finds the glyph of each.
 * Both the scrolling and the fixed form go through IndicatorCharacters first, so their lengths
 * count characters and not UTF-8 bytes. IndicatorWindow then cuts the cells to show out of the
 * scrolling text.
 */
#include "IndicatorText.h"

#include "Layout.h"

#include <algorithm>

namespace window {
namespace {

constexpr unsigned char FirstNonAscii = 0x80;
// Bytes 10xxxxxx continue a UTF-8 sequence; 11xxxxxx start one.
constexpr unsigned char ContinuationMask = 0xC0;
constexpr unsigned char ContinuationBits = 0x80;

bool IsContinuation(unsigned char byte) {
    return (byte & ContinuationMask) == ContinuationBits;
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string IndicatorCharacters(std::string_view text) {
    std::string characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < FirstNonAscii) {
            characters += UpperAscii(text[i]);
            continue;
        }
        characters += NoGlyph;
        // A stray continuation byte counts as one character by itself; a start byte takes the
        // continuation bytes after it along, so C3 A9 gives one NoGlyph.
        if (IsContinuation(byte)) continue;
        while (i + 1 < text.size() && IsContinuation(static_cast<unsigned char>(text[i + 1])))
            ++i;
    }
    return characters;
}

std::string ScrollingIndicatorText(std::string_view text) {
    const std::string characters = IndicatorCharacters(text);
    if (characters.size() <= static_cast<std::size_t>(IndicatorCells)) return characters;
    // Twenty characters become 41, so a window near the end of the first copy runs on through the
    // blank into the second.
    return characters + ' ' + characters;
}

std::string FixedIndicatorText(std::string_view text) {
    std::string characters = IndicatorCharacters(text);
    characters.resize(IndicatorCells, ' ');
    return characters;
}

std::string IndicatorWindow(std::string_view shown, int position) {
    const std::size_t from = position > 1 ? static_cast<std::size_t>(position - 1) : 0;
    // substr throws when it starts past the end, so the start is held to the size and such a
    // window comes out blank.
    std::string cells(shown.substr(std::min(from, shown.size()), IndicatorCells));
    cells.resize(IndicatorCells, ' ');
    return cells;
}

gfx::TRect GlyphCell(char character) {
    int code = static_cast<unsigned char>(character);
    if (code < CharsetFirstCode || code > CharsetLastCode) code = ' ';
    const int cell = code - CharsetFirstCode;
    return gfx::Bounds(cell % CharsetColumns * IndicatorCellWidth,
                       cell / CharsetColumns * CharsetCellHeight, GlyphWidth, GlyphHeight);
}

} // namespace window
