// The indicator: upper-cased texts, long ones doubled and scrolled one
// character a tick, its glyph cells, and the free edition's fixed cells.

#include "DisplayFixture.h"
#include "TextGrid.h"

namespace skintest {
namespace {

// Feeds texts to the indicator, advances it by hand with IndicatorTick, and compares the drawn
// cells with the expected string. In the usual edition SetIndicatorText only stores the text and
// announces the change; the next tick draws it from the current position and then moves that
// position on. The free edition draws inside SetIndicatorText and ignores ticks. Positions count
// from 1 and outlive a change of text, which several tests depend on.
class Indicator : public DisplayFixture {
protected:
    Indicator() { Display.ComposeDisplay(); }

    // IndicatorPos before each of `ticks` ticks.
    std::vector<int> PositionsOverTicks(int ticks) {
        std::vector<int> positions;
        for (int i = 0; i < ticks; ++i) {
            positions.push_back(Display.IndicatorPos());
            Display.IndicatorTick();
        }
        return positions;
    }
};

TEST_F(Indicator, ALongTextScrollsThroughItsFirstCopyAndStartsOver) {
    Display.SetIndicatorText("Volume/Balance");
    const std::string shown = "VOLUME/BALANCE VOLUME/BALANCE";
    EXPECT_EQ(Display.IndicatorText(), shown);
    // Each tick shows from the next position, 1 to 14, then starts over.
    for (int tick = 0; tick < 16; ++tick) {
        Display.IndicatorTick();
        // Offsets count from 0 where IndicatorPos counts from 1. The fourteenth tick starts at
        // offset 13 and shows "E VOLUME/BALA"; the fifteenth is back at offset 0, so the blank
        // between the copies never comes first.
        const std::size_t from = static_cast<std::size_t>(tick % 14);
        EXPECT_TRUE(
            IndicatorShows(Display.Buffer(), Skin.Pictures().imCharset, shown.substr(from, 13)))
            << "tick " << tick + 1;
    }
}

TEST_F(Indicator, AShortTextStandsStillLeftAligned) {
    // Exactly 13 characters, the longest text that fits the cells without scrolling.
    Display.SetIndicatorText("Treble -14 @B");
    EXPECT_EQ(PositionsOverTicks(3), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(IndicatorShows(Display.Buffer(), Skin.Pictures().imCharset, "TREBLE -14 @B"));
    Display.SetIndicatorText("Mute");
    Display.IndicatorTick();
    EXPECT_TRUE(IndicatorShows(Display.Buffer(), Skin.Pictures().imCharset, "MUTE"));
}

TEST_F(Indicator, RestsOnlyWhileItsTextStandsStill) {
    const struct {
        const char* Text;
        bool AtRest;
    } cases[] = {{"Muted", true}, {"Treble -14 @B", true}, {"Volume/Balance", false}};
    for (const auto& c : cases) {
        // Taken anew for each case, since composing the display and the earlier cases may have
        // raised the count.
        const int changesBefore = Host.IndicatorChanges;
        Display.SetIndicatorText(c.Text);
        EXPECT_EQ(Host.IndicatorChanges, changesBefore + 1) << "a new text wakes the ticks";
        Display.IndicatorTick();
        EXPECT_EQ(Display.IndicatorAtRest(), c.AtRest) << c.Text;
    }
}

TEST_F(Indicator, AShortTextSetWhileALongOneScrollsRestsOnlyOnceShownWhole) {
    Display.SetIndicatorText("Volume/Balance");
    PositionsOverTicks(2); // the long text now stands at position 3
    Display.SetIndicatorText("Korvane");
    Display.IndicatorTick();
    // Position 3 still lies within the seven letters, so this tick draws from there and only then
    // returns to 1. Resting now would leave the text cut off on the screen.
    EXPECT_FALSE(Display.IndicatorAtRest()) << "drawn from the old position";
    Display.IndicatorTick();
    EXPECT_TRUE(Display.IndicatorAtRest());
    EXPECT_TRUE(IndicatorShows(Display.Buffer(), Skin.Pictures().imCharset, "KORVANE"));
}

TEST_F(Indicator, AShorterTextStartsAtItsBeginning) {
    Display.SetIndicatorText("Volume/Balance");
    PositionsOverTicks(9);
    Display.SetIndicatorText("Store...");
    // Position 10 is past the eight characters of the new text, so the very next tick begins at 1,
    // unlike the case above where the old position still fell inside the text.
    EXPECT_EQ(Display.IndicatorPos(), 10) << "setting a text leaves the position";
    Display.IndicatorTick();
    EXPECT_TRUE(IndicatorShows(Display.Buffer(), Skin.Pictures().imCharset, "STORE..."));
}

TEST_F(Indicator, ShowsTheDecibelSignAsABlankADAndAB) {
    Display.SetIndicatorText("Treble -14 @B");
    Display.IndicatorTick();
    // Thirteen cells of 5 pixels start at x 8, so 58 to 72 covers the last three: the space, the
    // "@" drawn as a d, and the B.
    const gfx::TBitmap lastCells = Crop(Display.Buffer(), {58, 16, 73, 24});
    const gfxtest::TLegend legend = {{'#', Skin.Scheme().FIndicatorFrgColor},
                                     {'.', Skin.Scheme().FIndicatorBkgColor}};
    EXPECT_EQ(gfxtest::ToGrid(lastCells, legend), "...........##..\n"
                                                  "........#..#.#.\n"
                                                  "........#..#.#.\n"
                                                  "......##...##..\n"
                                                  ".....#..#..#.#.\n"
                                                  ".....#..#..#.#.\n"
                                                  "......##...##..\n"
                                                  "...............\n");
}

TEST_F(Indicator, ACharacterWithoutAGlyphShowsABlankCell) {
    Display.SetIndicatorText("a~\t\xC3\xA9z{");
    EXPECT_EQ(Display.IndicatorText().size(), 6u) << "one character for the two bytes of e-acute";
    Display.IndicatorTick();
    // The tilde, the tab and the accented letter each keep a blank cell, which is why Z stands
    // fifth.
    EXPECT_TRUE(IndicatorShows(Display.Buffer(), Skin.Pictures().imCharset, "A   Z"));
}

TEST_F(Indicator, ATickRedrawsAndCopiesOnlyTheIndicator) {
    const gfx::TBitmap before = Display.Buffer();
    // Clears what composing recorded, so that the counts below belong to the tick alone.
    Host = {};
    Display.IndicatorTick();
    PassFrame();
    EXPECT_EQ(Host.Repaints, 0);
    EXPECT_EQ(Host.RepaintedRects, (std::vector<gfx::TRect>{{6, 15, 74, 24}}));
    const gfx::TRect changed = DifferingArea(before, Display.Buffer());
    // An intersection equal to the changed area means that nothing outside the indicator was
    // touched.
    EXPECT_EQ(gfx::Intersect(changed, {6, 15, 74, 24}), changed);
    EXPECT_EQ(Display.Buffer().Pixel(6, 15), Skin.Scheme().FIndicatorBkgColor);
}

class FreeIndicator : public DisplayFixture {
protected:
    FreeIndicator() : DisplayFixture(mm::SimulatedSoundCard(), {}, FreeDisplayOptions) {}
};

TEST_F(FreeIndicator, DrawsAtOnceCutToThirteenCells) {
    Display.SetIndicatorText("Volume/Balance");
    PassFrame();
    EXPECT_EQ(Host.RepaintedRects, (std::vector<gfx::TRect>{{6, 15, 74, 24}}));
    // The fourteenth letter is dropped, and no tick was needed to draw the rest.
    EXPECT_TRUE(IndicatorShows(Display.Buffer(), Skin.Pictures().imCharset, "VOLUME/BALANC"));
    const gfx::TBitmap shown = Display.Buffer();
    Display.IndicatorTick();
    EXPECT_EQ(DifferingArea(shown, Display.Buffer()), gfx::TRect{}) << "no scrolling";
}

} // namespace
} // namespace skintest
