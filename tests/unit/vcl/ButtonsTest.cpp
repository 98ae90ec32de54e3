// Check boxes, radio groups and button mnemonics.

#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/GroupBox.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace vcl;

class ButtonsTest : public ::testing::Test {
protected:
    TDialogForm Form{"fmButtons"};
    TGroupBox Gradient{Form, "gbGradient"};
    TRadioButton Radial{Gradient, "rbRadial"};
    TRadioButton Linear{Gradient, "rbLinear"};
    TGroupBox Action{Form, "gbAction"};
    TRadioButton Mute{Action, "rbMute", "Mute"};
    TRadioButton Launch{Action, "rbLaunch", "Launch the application: "};
    TCheckBox Preview{Form, "cbPreview", "Preview"};
};

TEST_F(ButtonsTest, RadioButtonsAreExclusiveWithinTheirContainerOnly) {
    int clicks = 0;
    Linear.OnClick = [&] { ++clicks; };
    Radial.SetChecked(true);
    Mute.SetChecked(true);
    Linear.Click();
    EXPECT_TRUE(Linear.Checked());
    EXPECT_FALSE(Radial.Checked());
    EXPECT_TRUE(Mute.Checked());
    EXPECT_EQ(clicks, 1);
    Launch.SetChecked(true);
    EXPECT_FALSE(Mute.Checked());
    EXPECT_TRUE(Linear.Checked());
}

TEST_F(ButtonsTest, CodeCanClearARadioGroupAndRaisesNoClick) {
    int clicks = 0;
    Radial.OnClick = [&] { ++clicks; };
    Radial.SetChecked(true);
    Radial.SetChecked(false);
    EXPECT_FALSE(Radial.Checked());
    EXPECT_FALSE(Linear.Checked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonsTest, ACheckBoxClickTogglesAndIsReported) {
    bool seen = false;
    Preview.OnClick = [&] { seen = Preview.Checked(); };
    Preview.SetChecked(false);
    Preview.Click();
    EXPECT_TRUE(seen);
    Preview.SetEnabled(false);
    Preview.Click();
    EXPECT_TRUE(Preview.Checked());
}

TEST_F(ButtonsTest, AltAndTheMarkedLetterClickTheButton) {
    TButton web(Form, "btWebSite", "&Web Site");
    TButton ampersand(Form, "btAnd", "Salt && &Pepper");
    int webClicks = 0, pepperClicks = 0;
    web.OnClick = [&] { ++webClicks; };
    ampersand.OnClick = [&] { ++pepperClicks; };
    Form.Show();
    auto* dialog = static_cast<QWidget*>(Form.Handle());
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog, Qt::Key_W, Qt::AltModifier);
    QTest::keyClick(dialog, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
    // A mnemonic presses the button for a moment before the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return webClicks == 1 && pepperClicks == 1; }));
    QTest::qWait(200);
    EXPECT_EQ(webClicks, 1);
    EXPECT_EQ(pepperClicks, 1);
    EXPECT_EQ(ampersand.Caption(), "Salt && &Pepper");
}

} // namespace
