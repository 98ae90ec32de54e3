// The XPM reader: the C array text, its bare lines and compiled-in strings
// give the same picture; None becomes the mask; damage is reported.

#include "platform/gfx/Xpm.h"
#include "TextGrid.h"
#include "platform/gfx/GraphicError.h"

#include <gtest/gtest.h>

namespace {

using gfxtest::Basic;
using gfxtest::ToGrid;

// The key for None is a blank, so the row " .r " has None at both ends. In the picture None and
// real black both read '.', and only the mask, "#..#", tells them apart.
TEST(Xpm, NoneIsBlackInThePictureAndWhiteInTheMask) {
    const char* const lines[] = {"4 2 3 1",     "  c None", ". c #000000",
                                 "r c #FF0000", " .r ",     "rr.."};
    const gfx::TXpmImage image = gfx::ParseXpm(lines);
    EXPECT_EQ(ToGrid(image.Picture, Basic()), "..r.\nrr..\n");
    EXPECT_EQ(ToGrid(image.Mask, Basic()), "#..#\n....\n");
}

// The values line asks for 3 columns, 1 row, 3 colours and 2 characters per key. The last key ends
// in a blank, so keys have to be cut by length and not at spaces; "aaa.b " then splits into "aa",
// "a." and "b ", which are blue, green and red.
TEST(Xpm, ReadsTwoCharactersPerPixelAndOtherColourSpellings) {
    // "b " has only a grey-scale value, in 16 bits per channel.
    const char* const lines[] = {"3 1 3 2", "aa c #0000ff", "a. c #0F0", "b  g #FFFF00000000",
                                 "aaa.b "};
    EXPECT_EQ(ToGrid(gfx::ParseXpm(lines).Picture, Basic()), "bgr\n");
}

// The last two numbers of the values line are the hot spot. The neighbouring literals "#" and
// "\"#" join into one row of three characters, which gives white, red, white.
TEST(Xpm, ReadsTheCArrayTextWithCommentsHotSpotAndEscapedQuote) {
    const char* const text = R"(/* XPM */
static const char* const demo[] = {
/* columns rows colours chars-per-pixel */
"3 1 2 1 0 0",
"# c #ffffff",
"\" c #FF0000", // the key is a quote
"#" "\"#"
};
)";
    EXPECT_EQ(ToGrid(gfx::LoadXpm(text).Picture, Basic()), "#r#\n");
}

// The lines end in "\r\n"; a '\r' kept in the row would make it 3 characters long instead of 2.
TEST(Xpm, ReadsBareLinesAfterAnXpm2Signature) {
    EXPECT_EQ(ToGrid(gfx::LoadXpm("! XPM2\r\n2 1 1 1\r\nr c #f00\r\nrr\r\n").Picture, Basic()),
              "rr\n");
}

struct TMalformedCase {
    const char* Name;
    const char* Text;
    // Only a part of the message, looked up with find, so the wording around it is free to change.
    const char* Reason;
};

class MalformedXpm : public ::testing::TestWithParam<TMalformedCase> {};

TEST_P(MalformedXpm, IsReportedWithItsReason) {
    try {
        gfx::LoadXpm(GetParam().Text);
        // FAIL records the failure and returns, so the handler below sees only what LoadXpm
        // throws.
        FAIL() << "no error";
    } catch (const gfx::EInvalidGraphic& error) {
        EXPECT_NE(error.Message().find(GetParam().Reason), std::string::npos) << error.Message();
    }
}

// MissingRows has 2 lines after the values line where 1 colour and 2 rows need 3. The -5 is read
// as a number and fails on its range, not as a malformed values line. In UnclosedComment the
// quoted text lies inside the comment and must not count as a string.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedXpm,
    ::testing::Values(
        TMalformedCase{"Empty", "", "there is no values line"},
        TMalformedCase{"ShortValues", "2 1", "needs four numbers"},
        TMalformedCase{"WordInValues", "2 x 1 1", "needs four numbers"},
        TMalformedCase{"ZeroWidth", "0 1 1 1\nr c #FF0000\n", "size 0x1 is out of range"},
        TMalformedCase{"NegativeHeight", "1 -5 1 1\nr c #FF0000\n", "out of range"},
        TMalformedCase{"Huge", "5000 1 1 1\nr c #FF0000\n", "out of range"},
        TMalformedCase{"ThreeCharsPerPixel", "1 1 1 3\nrrr c #FF0000\nrrr",
                       "3 characters per pixel"},
        TMalformedCase{"TooManyColours", "1 1 300 1\n", "300 colours cannot be keyed"},
        TMalformedCase{"MissingRows", "2 2 1 1\nr c #FF0000\nrr", "expected 1 colours and 2 rows"},
        TMalformedCase{"ShortRow", "2 1 1 1\nr c #FF0000\nr",
                       "row 0 has 1 characters instead of 2"},
        TMalformedCase{"UndefinedKey", "2 1 1 1\nr c #FF0000\nrx", "undefined key \"x\""},
        TMalformedCase{"DuplicateKey", "2 1 2 1\nr c #FF0000\nr c #00FF00\nrr",
                       "\"r\" is defined twice"},
        TMalformedCase{"BadHex", "2 1 1 1\nr c #GG0000\nrr", "is not #RRGGBB or None"},
        TMalformedCase{"ColourName", "2 1 1 1\nr c red\nrr", "is not #RRGGBB or None"},
        TMalformedCase{"NoValue", "2 1 1 1\nr c\nrr", "lacks a value"},
        TMalformedCase{"UnknownKind", "2 1 1 1\nr q #FF0000\nrr", "no known kind \"q\""},
        TMalformedCase{"OnlySymbolic", "2 1 1 1\nr s background\nrr", "has no colour"},
        TMalformedCase{"UnclosedString", "\"2 1 1 1\",\n\"r c #FF0000", "string is not closed"},
        TMalformedCase{"UnclosedComment", "/* XPM \"2 1 1 1\"", "comment is not closed"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
