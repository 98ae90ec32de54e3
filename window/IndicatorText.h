#pragma once
// The indicator's characters: what a text becomes on the 13 cells and
// where each character's glyph lies in the font.

#include "platform/gfx/Geometry.h"

#include <string>
#include <string_view>

namespace window {

// A character the font has no glyph for; its cell shows blank.
constexpr char NoGlyph = '\x7F';

// The text upper-cased with one byte per character: a UTF-8 sequence
// beyond ASCII (or a stray byte) becomes a single NoGlyph.
std::string IndicatorCharacters(std::string_view text);

// The scrolling indicator's text: upper-cased and, when longer than the
// 13 cells, itself, a blank and itself again.
std::string ScrollingIndicatorText(std::string_view text);

// The free edition's text: upper-cased, cut or filled with blanks to 13.
std::string FixedIndicatorText(std::string_view text);

// The 13 characters shown from 1-based `position`: those of `shown`
// followed by 13 blanks.
std::string IndicatorWindow(std::string_view shown, int position);

// The glyph of a character in imCharset; the blank's for one without.
gfx::TRect GlyphCell(char character);

} // namespace window
