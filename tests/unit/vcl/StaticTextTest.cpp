// Static texts: the link look and its click.

#include "platform/vcl/StaticText.h"
#include "platform/vcl/DialogForm.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace vcl;

// Shows one static text on a form and inspects the Qt label behind it, since the link look is
// visible just in the label's font, cursor and palette. The fixture counts clicks on the text.
// Mouse events go straight to the label.
class StaticTextTest : public ::testing::Test {
protected:
    StaticTextTest() {
        Link.SetBounds(104, 146, 125, 17);
        Link.OnClick = [this] { ++Clicks; };
        Form.Show();
    }
    QLabel* Label() const { return static_cast<QLabel*>(Link.Handle()); }

    TDialogForm Form{"fmAbout"};
    TStaticText Link{Form, "StaticText3", "korvane.example"};
    int Clicks = 0;
};

TEST_F(StaticTextTest, ALinkIsUnderlinedInTheHighlightColourWithAHandPointer) {
    // Taken before the link look is set, to check later that switching it off restores this
    // colour.
    const QColor plain = Label()->palette().color(QPalette::WindowText);
    Link.SetLinkLook(true);
    EXPECT_TRUE(Label()->font().underline());
    EXPECT_EQ(Label()->cursor().shape(), Qt::PointingHandCursor);
    // Compared with the parent's palette, so the test holds under any colour scheme.
    EXPECT_EQ(Label()->palette().color(QPalette::WindowText),
              Label()->parentWidget()->palette().color(QPalette::Highlight));
    Link.SetLinkLook(false);
    EXPECT_FALSE(Label()->font().underline());
    EXPECT_EQ(Label()->palette().color(QPalette::WindowText), plain);
}

TEST_F(StaticTextTest, AClickOnTheTextRaisesOnClickAndARightClickDoesNot) {
    QTest::mouseClick(Label(), Qt::LeftButton, {}, QPoint(10, 8));
    QTest::mouseClick(Label(), Qt::RightButton, {}, QPoint(10, 8));
    EXPECT_EQ(Clicks, 1);
}

TEST_F(StaticTextTest, TheCaptionIsTextNotMarkup) {
    Link.SetCaption("<b>a & b</b>");
    EXPECT_EQ(Link.Caption(), "<b>a & b</b>");
    // Left to detect the format itself, a label would show this caption as bold text.
    EXPECT_EQ(Label()->textFormat(), Qt::PlainText);
}

} // namespace
