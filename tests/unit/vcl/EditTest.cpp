// What the user can type: the edit's length limit and the spin edit's range.

#include "platform/vcl/Edit.h"
#include "platform/vcl/DialogForm.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vcl;

// Types into a text edit and a spin edit as a user would, by sending key events to the Qt widgets
// behind them, and compares that with setting text or values from code. The helpers find the
// widget that takes the keys. The fixture limits the text edit to 5 characters, gives the spin
// edit the range 1 to 30 and counts the text edit's changes.
QWidget* WidgetOf(const TControl& control) {
    return static_cast<QWidget*>(control.Handle());
}

// A spin box keeps its text in a child line edit, so the keys go to that child.
void Type(const TControl& control, const std::string& text) {
    QWidget* widget = WidgetOf(control);
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) widget = spin->findChild<QLineEdit*>();
    QTest::keyClicks(widget, QString::fromStdString(text));
}

class EditTest : public ::testing::Test {
protected:
    EditTest() {
        Name.SetMaxLength(5);
        Name.OnChange = [this] { ++Changes; };
        Form.Show();
    }
    TDialogForm Form{"fmEdits"};
    TEdit Name{Form, "edPresetName1"};
    TSpinEdit Idle{Form, "SpinEdit2", 1, 30};
    int Changes = 0;
};

TEST_F(EditTest, TypingStopsAtTheLimit) {
    Type(Name, "abcdefg");
    EXPECT_EQ(Name.Text(), "abcde");
    // One change per character taken; the two refused ones report nothing.
    EXPECT_EQ(Changes, 5);
}

TEST_F(EditTest, TextSetFromCodeStaysWholeAndTypingCannotAddToIt) {
    Name.SetText("twelve chars");
    EXPECT_EQ(Name.Text(), "twelve chars");
    EXPECT_EQ(Changes, 1);
    QTest::keyClick(WidgetOf(Name), Qt::Key_End);
    Type(Name, "x");
    // The limit of 5 holds back typing but cuts nothing: after Backspace 11 characters remain,
    // still too many for another.
    EXPECT_EQ(Name.Text(), "twelve chars");
    QTest::keyClick(WidgetOf(Name), Qt::Key_Backspace);
    Type(Name, "s");
    EXPECT_EQ(Name.Text(), "twelve char");
}

TEST_F(EditTest, ALowerLimitLeavesTheTextAndAZeroLimitNone) {
    Name.SetText("abcd");
    Name.SetMaxLength(2);
    EXPECT_EQ(Name.Text(), "abcd");
    Name.SetMaxLength(0);
    Type(Name, std::string(40, 'z'));
    // The 4 characters already there plus 40 typed.
    EXPECT_EQ(Name.Text().size(), 44u);
}

struct TSpinCase {
    const char* Name;
    std::string Typed;
    int Value;
};

class SpinEditTest : public EditTest, public ::testing::WithParamInterface<TSpinCase> {};

TEST_P(SpinEditTest, TheValueOfTypedTextIsBroughtIntoTheRange) {
    Idle.SetText("");
    Idle.SetFocus();
    Type(Idle, GetParam().Typed);
    EXPECT_EQ(Idle.Value(), GetParam().Value);
    // Leaving the field shows the value.
    Name.SetFocus();
    // The key goes to the widget named here, though the focus has moved to the other edit.
    QTest::keyClick(WidgetOf(Idle), Qt::Key_Return);
    EXPECT_EQ(Idle.Text(), std::to_string(GetParam().Value));
}

// Text that is not wholly a number counts as the minimum, so "12s" gives 1 and not 12. A number
// too large for an int still ends at the maximum.
INSTANTIATE_TEST_SUITE_P(
    Typed, SpinEditTest,
    ::testing::Values(TSpinCase{"InRange", "17", 17}, TSpinCase{"AboveToMax", "45", 30},
                      TSpinCase{"ZeroToMin", "0", 1}, TSpinCase{"NegativeToMin", "-3", 1},
                      TSpinCase{"NoNumberIsMin", "abc", 1}, TSpinCase{"EmptyIsMin", "", 1},
                      TSpinCase{"HugeToMax", "99999999999", 30},
                      TSpinCase{"TrailingTextIsNoNumber", "12s", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditTest, SpinValueSetFromCodeIsClampedAndTheRangeCanChange) {
    Idle.SetValue(100);
    EXPECT_EQ(Idle.Value(), 30);
    Idle.SetValue(-5);
    EXPECT_EQ(Idle.Value(), 1);
    Idle.SetRange(10, 20);
    Idle.SetValue(15);
    EXPECT_EQ(Idle.Value(), 15);
    Idle.SetRange(1, 12);
    // Narrowing the range pulls the current 15 down to 12 without a call to SetValue.
    EXPECT_EQ(Idle.Value(), 12);
}

} // namespace
