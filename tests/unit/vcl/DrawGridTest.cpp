// The owner-drawn grid: what each cell is drawn on, and how the selection
// moves with the mouse and the keys.

#include "platform/vcl/DrawGrid.h"
#include "platform/vcl/DialogForm.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace vcl;

// Drives a one-row grid of four cells through its control interface and through Qt mouse and key
// events sent to its widget. The fixture's draw handler sets one marker pixel per cell, placed by
// column, so a test can tell whose picture it got. A counter on the click handler shows which ways
// of moving the selection are reported.
constexpr gfx::TColor Marker = 0x0000FF;

class DrawGridTest : public ::testing::Test {
protected:
    DrawGridTest() {
        Grid.SetBounds(10, 10, 104, 30);
        Grid.SetCellSize(24, 24);
        Grid.OnDrawCell = [](const TGridCell& cell, gfx::TBitmap& picture) {
            picture.SetPixel(4 + cell.Col, 4, Marker);
        };
        Grid.OnClick = [this] { ++Clicks; };
        Form.Show();
    }
    QWidget* Widget() const { return static_cast<QWidget*>(Grid.Handle()); }

    TDialogForm Form{"fmGrid"};
    TDrawGrid Grid{Form, "dgOriginal", 4, 1};
    int Clicks = 0;
};

// Column 2 gets its marker at x = 4 + 2 = 6 and column 1 at 5. Nothing draws on pixel (0, 0), so
// it still has the fill made before the handler ran.
TEST_F(DrawGridTest, CellsComeFilledWithTheirBackgroundAndTakeTheFormsDrawing) {
    Grid.SetCol(2);
    const gfx::TBitmap selected = Grid.DrawCell(2, 0);
    const gfx::TBitmap plain = Grid.DrawCell(1, 0);
    EXPECT_EQ(selected.Width(), 24);
    EXPECT_EQ(selected.Height(), 24);
    EXPECT_NE(selected.Pixel(0, 0), plain.Pixel(0, 0));
    EXPECT_EQ(selected.Pixel(6, 4), Marker);
    EXPECT_EQ(plain.Pixel(5, 4), Marker);
    // Selecting from code raises no OnClick.
    EXPECT_EQ(Clicks, 0);
}

TEST_F(DrawGridTest, AClickSelectsTheCellUnderThePointer) {
    const TBounds third = Grid.CellBounds(3, 0);
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, QPoint(third.Left + 5, third.Top + 5));
    EXPECT_EQ(Grid.Col(), 3);
    EXPECT_EQ(Clicks, 1);
    // Between the cells there is a grid line and no cell.
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, QPoint(third.Left - 1, third.Top + 5));
    EXPECT_EQ(Grid.Col(), 3);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(DrawGridTest, ArrowKeysMoveTheSelectionWithinTheGrid) {
    QTest::keyClick(Widget(), Qt::Key_Right);
    EXPECT_EQ(Grid.Col(), 1);
    QTest::keyClick(Widget(), Qt::Key_End);
    EXPECT_EQ(Grid.Col(), 3);
    QTest::keyClick(Widget(), Qt::Key_Right); // already at the end
    QTest::keyClick(Widget(), Qt::Key_Down);  // one row only
    EXPECT_EQ(Grid.Col(), 3);
    // Right moves 0 to 1 and End moves 1 to 3, two reports; the keys that moved nothing added
    // none.
    EXPECT_EQ(Clicks, 2);
    Grid.SetCol(7);
    EXPECT_EQ(Grid.Col(), 3);
}

} // namespace
