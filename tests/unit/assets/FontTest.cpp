// The indicator font: 64 glyphs in cells of 5x8 in the segmented style, with
// a lower-case d in the cell of "@".

#include "assets/Assets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A cell is one column wider and one row higher than its glyph, which keeps neighbouring
// characters apart.
constexpr int CellWidth = 5;
constexpr int CellHeight = 8;
constexpr int GlyphWidth = 4;
constexpr int GlyphHeight = 7;
constexpr int CellsPerRow = 32;
constexpr int FirstCharacter = 32;
// Covers the codes 32 to 95, that is, from the blank to the underscore. Lower-case letters have no
// cells of their own.
constexpr int CharacterCount = 64;

// The glyph of a character as text rows, '#' for ink.
std::string Glyph(char character, int width = CellWidth, int height = CellHeight) {
    const gfx::TBitmap& font = assets::Picture("imPreCharset");
    // Valid only for codes 32 to 95, since nothing here checks the range. For "A" the cell is 65 -
    // 32 = 33, which is column 1 of the second row, so the glyph starts at x 5, y 8.
    const int cell = character - FirstCharacter;
    const int left = cell % CellsPerRow * CellWidth;
    const int top = cell / CellsPerRow * CellHeight;
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            rows += font.Pixel(left + x, top + y) == gfx::clBlack ? '#' : '.';
        // The line break makes each row one longer than the width. The tests below therefore find
        // pixel (x, y) at y * (width + 1) + x.
        rows += '\n';
    }
    return rows;
}

TEST(Font, HoldsSixtyFourCellsWithTheGlyphInTheTopLeftFourBySeven) {
    const gfx::TBitmap& font = assets::Picture("imPreCharset");
    // Compares areas: 64 cells of 5 by 8 make 2560 pixels.
    EXPECT_EQ(font.Width() * font.Height(), CharacterCount * CellWidth * CellHeight);
    for (int code = FirstCharacter; code < FirstCharacter + CharacterCount; ++code) {
        const std::string cell = Glyph(static_cast<char>(code));
        for (int y = 0; y < CellHeight; ++y) {
            for (int x = 0; x < CellWidth; ++x) {
                // Skips the glyph's own area, leaving the fifth column and the eighth row, which
                // must be free of ink.
                if (x < GlyphWidth && y < GlyphHeight) continue;
                EXPECT_EQ(cell[static_cast<std::size_t>(y * (CellWidth + 1) + x)], '.')
                    << "character " << code << " at " << x << "," << y;
            }
        }
    }
}

// Horizontal strokes meet vertical ones only across an open corner.
TEST(Font, LeavesTheSegmentCornersOpen) {
    for (int code = FirstCharacter; code < FirstCharacter + CharacterCount; ++code) {
        const std::string glyph = Glyph(static_cast<char>(code), GlyphWidth, GlyphHeight);
        // Rows 0, 3 and 6 carry the horizontal strokes, and columns 0 and 3 the vertical ones.
        // Their crossings are the corners that have to stay open.
        for (const int y : {0, 3, 6})
            for (const int x : {0, GlyphWidth - 1})
                EXPECT_EQ(glyph[static_cast<std::size_t>(y * (GlyphWidth + 1) + x)], '.')
                    << "character " << code << " at " << x << "," << y;
    }
}

// The second check is there so that the sign cannot simply repeat the capital letter.
TEST(Font, ShowsASmallDForTheAtSign) {
    EXPECT_EQ(Glyph('@', GlyphWidth, GlyphHeight), "....\n"
                                                   "...#\n"
                                                   "...#\n"
                                                   ".##.\n"
                                                   "#..#\n"
                                                   "#..#\n"
                                                   ".##.\n");
    EXPECT_NE(Glyph('@'), Glyph('D'));
}

TEST(Font, HasInkForEveryCharacterButTheBlankAndTellsLettersApart) {
    EXPECT_EQ(Glyph(' ').find('#'), std::string::npos);
    std::set<std::string> letters;
    // Starts one past the blank, which was just shown to be empty.
    for (int code = FirstCharacter + 1; code < FirstCharacter + CharacterCount; ++code)
        EXPECT_NE(Glyph(static_cast<char>(code)).find('#'), std::string::npos) << code;
    // A set keeps equal pictures once, so 26 entries mean that no two letters look the same.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters.insert(Glyph(letter));
    EXPECT_EQ(letters.size(), 26U);
}

} // namespace
