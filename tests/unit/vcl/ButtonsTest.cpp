// Check boxes, radio groups and button mnemonics.

#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/GroupBox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace vcl;

// Checks how check boxes, radio buttons and push buttons change state and when their click
// handlers run, both from code and from Qt input. The fixture puts two radio buttons in each of
// two group boxes, so exclusivity can be checked inside one container and across two. Members are
// built in declaration order, which puts each container before the controls that take it as
// parent. gtest builds a new fixture for each test, so no checked state or handler carries over.
// UserToggle reuses these controls and runs its tests once for each way a user can toggle one.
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
    // Linear and Radial share gbGradient, so this click must clear Radial, while Mute in gbAction
    // keeps its check. The earlier SetChecked calls leave the count alone, so clicks ends at 1.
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
    // A checked auto-exclusive button in Qt ignores setChecked(false), so clearing the whole group
    // asks more of the control than passing the call on.
    Radial.SetChecked(false);
    EXPECT_FALSE(Radial.Checked());
    EXPECT_FALSE(Linear.Checked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonsTest, ACheckBoxClickTogglesAndIsReported) {
    bool seen = false;
    // The handler reads the state itself, so seen becomes true only if the box has changed before
    // OnClick runs.
    Preview.OnClick = [&] { seen = Preview.Checked(); };
    Preview.SetChecked(false);
    Preview.Click();
    EXPECT_TRUE(seen);
    Preview.SetEnabled(false);
    // A toggle here would turn the box from true to false, so the check that follows proves the
    // disabled box ignored the click.
    Preview.Click();
    EXPECT_TRUE(Preview.Checked());
}

TEST_F(ButtonsTest, AltAndTheMarkedLetterClickTheButton) {
    TButton web(Form, "btWebSite", "&Web Site");
    // A doubled ampersand is a literal one, so the mark falls on P and not on the S of Salt.
    TButton ampersand(Form, "btAnd", "Salt && &Pepper");
    int webClicks = 0, pepperClicks = 0;
    web.OnClick = [&] { ++webClicks; };
    ampersand.OnClick = [&] { ++pepperClicks; };
    Form.Show();
    auto* dialog = static_cast<QWidget*>(Form.Handle());
    QApplication::setActiveWindow(dialog);
    // Shortcuts are matched only in the active window, so the key presses below mean nothing until
    // the dialog has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog, Qt::Key_W, Qt::AltModifier);
    QTest::keyClick(dialog, Qt::Key_P, Qt::AltModifier);
    // S follows no single ampersand in either caption, so this key must click neither button.
    QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
    // A mnemonic presses the button for a moment before the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return webClicks == 1 && pepperClicks == 1; }));
    // The wait above ends as soon as both counts reach 1. This extra time lets a late second click
    // show up in the counts.
    QTest::qWait(200);
    EXPECT_EQ(webClicks, 1);
    EXPECT_EQ(pepperClicks, 1);
    EXPECT_EQ(ampersand.Caption(), "Salt && &Pepper");
}

// Every way a user changes a box or a radio button runs its click handler
// once, seeing the new state; the partner a radio selection clears runs
// nothing.
enum class TUserToggle { MouseClick, SpaceKey, AccessibleToggle };

struct TToggleCase {
    const char* Name;
    TUserToggle Toggle;
};

// Adds the parameter to the existing fixture, so the tests reach its controls while GetParam()
// decides what Toggle does.
class UserToggle : public ButtonsTest, public ::testing::WithParamInterface<TToggleCase> {
protected:
    // The form must be shown first, since focus and mouse input need a visible widget. A failed
    // ASSERT in here leaves only this method; the calling test goes on to its own checks.
    void Toggle(TButtonControl& control) {
        auto* widget = static_cast<QWidget*>(control.Handle());
        switch (GetParam().Toggle) {
        case TUserToggle::MouseClick:
            // Qt takes a click only on the indicator or its label, so the point stays near the
            // left edge: a widget 20 high is clicked at (4, 10).
            QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
            break;
        case TUserToggle::SpaceKey:
            widget->setFocus();
            QTest::keyClick(widget, Qt::Key_Space);
            break;
        case TUserToggle::AccessibleToggle: {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(accessible, nullptr);
            QAccessibleActionInterface* actions = accessible->actionInterface();
            ASSERT_NE(actions, nullptr);
            ASSERT_TRUE(
                actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            // This path sends no mouse or key event, so a click handler tied to those events alone
            // would miss the change.
            actions->doAction(QAccessibleActionInterface::toggleAction());
            break;
        }
        }
    }
};

TEST_P(UserToggle, ACheckBoxRunsItsClickOnceWithTheNewState) {
    Form.Show();
    std::vector<bool> seen;
    Preview.OnClick = [&] { seen.push_back(Preview.Checked()); };
    Preview.SetChecked(false);
    Toggle(Preview);
    Toggle(Preview);
    // Two toggles from unchecked give true, then false. A handler run twice for one toggle would
    // make the list longer.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_P(UserToggle, ASelectedRadioButtonRunsItsClickAndItsPartnerNothing) {
    Form.Show();
    int radialClicks = 0, linearClicks = 0;
    bool linearSeenChecked = false;
    Radial.OnClick = [&] { ++radialClicks; };
    Linear.OnClick = [&] {
        ++linearClicks;
        linearSeenChecked = Linear.Checked();
    };
    // Gives Linear a checked partner to clear. The zero expected of radialClicks covers both this
    // call and the clearing.
    Radial.SetChecked(true);
    Toggle(Linear);
    EXPECT_TRUE(Linear.Checked());
    EXPECT_FALSE(Radial.Checked());
    EXPECT_EQ(linearClicks, 1);
    EXPECT_TRUE(linearSeenChecked);
    EXPECT_EQ(radialClicks, 0);
}

// Name becomes the last part of the test's name, as in Ways/UserToggle, so it must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Ways, UserToggle,
                         ::testing::Values(TToggleCase{"MouseClick", TUserToggle::MouseClick},
                                           TToggleCase{"SpaceKey", TUserToggle::SpaceKey},
                                           TToggleCase{"AccessibleToggle",
                                                       TUserToggle::AccessibleToggle}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
