// The dialog form: how it closes, which keys do what, F1 by the focused
// control, tab order, the place it opens at, finding controls by name.

#include "platform/vcl/DialogForm.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/StaticText.h"
#include "platform/vcl/VirtualKeys.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vcl;

// Takes a dialog form through showing, keys, focus and closing, mostly by calling PressKey, Click
// and Close on the controls themselves. The fixture makes Ok the default button and Cancel the
// cancel button, and OnClose copies the modal result into ClosedWith, which stays empty until the
// form closes. Containers are declared before their children because each child takes its parent
// on construction. The same order is the starting point for the tab order.
class DialogFormTest : public ::testing::Test {
protected:
    DialogFormTest() {
        Form.SetClientSize(300, 200);
        Ok.SetModalResult(TModalResult::mrOk);
        Ok.SetDefault(true);
        Cancel.SetModalResult(TModalResult::mrCancel);
        Cancel.SetCancel(true);
        Cancel.OnClick = [this] { ++CancelClicks; };
        Form.OnClose = [this] { ClosedWith = Form.ModalResult(); };
    }
    // OnHelp belongs to the single application object and outlives the test, while the handler set
    // by the help tests refers to their local variables.
    ~DialogFormTest() override { TApplication::Instance()->OnHelp = nullptr; }

    TDialogForm Form{"fmTest"};
    TGroupBox Group{Form, "gbGroup", "Group"};
    TEdit Inner{Group, "edInner"};
    TEdit Outer{Form, "edOuter"};
    TButton Ok{Form, "btOk", "OK"};
    TButton Cancel{Form, "btCancel", "Cancel"};
    int CancelClicks = 0;
    std::optional<TModalResult> ClosedWith;
};

TEST_F(DialogFormTest, EnterClicksTheDefaultButtonFromAnEdit) {
    Form.Show();
    Outer.SetFocus();
    Form.PressKey(VK_RETURN);
    EXPECT_FALSE(Form.Showing());
    EXPECT_EQ(ClosedWith, TModalResult::mrOk);
}

TEST_F(DialogFormTest, EscClicksTheCancelButton) {
    Form.Show();
    Outer.SetFocus();
    Form.PressKey(VK_ESCAPE);
    EXPECT_FALSE(Form.Showing());
    // One click shows that Esc went through the button and its handler and did not merely close
    // the form.
    EXPECT_EQ(CancelClicks, 1);
    EXPECT_EQ(ClosedWith, TModalResult::mrCancel);
}

TEST_F(DialogFormTest, EscWithoutACancelButtonAndTheCloseBoxGiveCancel) {
    // With no cancel button, Esc has to close the form by itself: the result is still mrCancel,
    // but no click is counted.
    Cancel.SetCancel(false);
    Form.Show();
    Form.PressKey(VK_ESCAPE);
    EXPECT_EQ(ClosedWith, TModalResult::mrCancel);
    EXPECT_EQ(CancelClicks, 0);
    // Without this, the last check could pass on the result left by the first close.
    ClosedWith.reset();
    Form.Show();
    Form.Close();
    EXPECT_EQ(ClosedWith, TModalResult::mrCancel);
}

TEST_F(DialogFormTest, AButtonWithoutAResultLeavesTheDialogOpen) {
    TButton help(Form, "btHelp", "&Help");
    int clicks = 0;
    help.OnClick = [&] { ++clicks; };
    Form.Show();
    // The button was given no modal result, so its click runs the handler and the form stays open.
    help.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Form.Showing());
    EXPECT_FALSE(ClosedWith);
}

TEST_F(DialogFormTest, HiddenAndDisabledButtonsCannotBeClicked) {
    Form.Show();
    Cancel.SetVisible(false);
    Cancel.Click();
    // Made visible again before it is disabled, so each of the two states has to block a click on
    // its own.
    Cancel.SetVisible(true);
    Cancel.SetEnabled(false);
    Cancel.Click();
    EXPECT_EQ(CancelClicks, 0);
    EXPECT_TRUE(Form.Showing());
}

TEST_F(DialogFormTest, ShowModalReturnsTheResultOfTheButtonClicked) {
    // ShowModal does not return until the form closes, so the click is queued beforehand and runs
    // once the modal loop handles events.
    QTimer::singleShot(0, [this] { Ok.Click(); });
    EXPECT_EQ(Form.ShowModal(), TModalResult::mrOk);
    QTimer::singleShot(0, [this] { Form.PressKey(VK_ESCAPE); });
    EXPECT_EQ(Form.ShowModal(), TModalResult::mrCancel);
    // Only the Esc of the second run clicked Cancel; the first run ended through Ok.
    EXPECT_EQ(CancelClicks, 1);
}

TEST_F(DialogFormTest, WhileModalTheOtherWindowsTakeNoInputAndAfterwardsAgain) {
    TForm main;
    main.SetClientSize(80, 134);
    main.Show();
    QWidget* other = nullptr;
    // Finds the main form's window through Qt, as the visible top-level window that is not the
    // dialog.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != Form.Handle() && window->isVisible()) other = window;
    ASSERT_NE(other, nullptr);
    // Each flag starts at the opposite of what is expected, so a callback that never ran cannot
    // pass.
    bool otherEnabled = true, dialogEnabled = false;
    QTimer::singleShot(0, [&] {
        otherEnabled = other->isEnabled();
        dialogEnabled = static_cast<QWidget*>(Form.Handle())->isEnabled();
        Ok.Click();
    });
    EXPECT_EQ(Form.ShowModal(), TModalResult::mrOk);
    EXPECT_FALSE(otherEnabled);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(other->isEnabled());
}

TEST_F(DialogFormTest, OpensCentredOnTheScreenWithItsClientSize) {
    Form.Show();
    const TRect screen = ScreenRect();
    const auto* widget = static_cast<const QWidget*>(Form.Handle());
    EXPECT_EQ(Form.ClientWidth(), 300);
    EXPECT_EQ(Form.ClientHeight(), 200);
    // Within the frame's width of the middle.
    constexpr int FrameAllowance = 8;
    // On a screen 1920 wide that starts at 0, the centre may lie from 952 to 968.
    EXPECT_NEAR(widget->geometry().center().x(), screen.Left + screen.Width() / 2, FrameAllowance);
    EXPECT_NEAR(widget->geometry().center().y(), screen.Top + screen.Height() / 2, FrameAllowance);
}

// The help contexts of the inner edit, its group and the form, where 0 means none. An empty Opened
// means that no help request may be made.
struct THelpCase {
    const char* Name;
    int InnerContext, GroupContext, FormContext;
    std::optional<int> Opened;
};

class DialogHelpTest : public DialogFormTest, public ::testing::WithParamInterface<THelpCase> {};

TEST_P(DialogHelpTest, F1OpensTheContextOfTheFocusedControlOrItsNearestContainer) {
    Inner.SetHelpContext(GetParam().InnerContext);
    Group.SetHelpContext(GetParam().GroupContext);
    Form.SetHelpContext(GetParam().FormContext);
    Outer.SetHelpContext(999); // a sibling's context never serves
    std::vector<std::pair<int, int>> requests;
    TApplication::Instance()->OnHelp = [&](int command, int data) {
        requests.emplace_back(command, data);
        return true;
    };
    Form.Show();
    Inner.SetFocus();
    Form.PressKey(VK_F1);
    if (GetParam().Opened) {
        // One key press must make exactly one request, so the search has to stop at the first
        // context it finds.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], std::make_pair(1, *GetParam().Opened));
    } else {
        EXPECT_TRUE(requests.empty());
    }
    EXPECT_TRUE(Form.Showing());
}

// The search goes outwards from the focused edit. With 0, 190, 5 the edit has no context, so the
// group's 190 is opened and the form's 5 is not reached. With three zeros nothing is opened.
INSTANTIATE_TEST_SUITE_P(Contexts, DialogHelpTest,
                         ::testing::Values(THelpCase{"OwnContext", 210, 190, 5, 210},
                                           THelpCase{"ContainersContext", 0, 190, 5, 190},
                                           THelpCase{"FormsContext", 0, 0, 5, 5},
                                           THelpCase{"NoContextOpensNothing", 0, 0, 0, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DialogFormTest, TabGoesThroughTheControlsInTabOrderSkippingHiddenOnes) {
    TButton hidden(Form, "btHidden", "Hidden");
    hidden.SetVisible(false);
    // Moving Cancel to place 0 and then Ok to place 1 pushes the group and the outer edit behind
    // them. The group's place decides when its inner edit is reached.
    Cancel.SetTabOrder(0);
    Ok.SetTabOrder(1);
    Form.Show();
    std::vector<std::string> visited;
    for (int i = 0; i < 5; ++i) {
        // The focus is noted before each Tab, so the first entry is the control that has it when
        // the form opens. Four Tabs lead to the fifth entry, which shows the focus wrapping round
        // to btCancel.
        for (TControl* control : Form.AllControls())
            if (control->Focused()) visited.push_back(control->Name());
        Form.PressKey(VK_TAB);
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"btCancel", "btOk", "edInner", "edOuter", "btCancel"}));
}

TEST_F(DialogFormTest, FindsControlsByNameAtAnyDepthAndAsTheirKind) {
    EXPECT_EQ(Form.FindControl("edInner"), &Inner);
    EXPECT_EQ(Form.Find<TEdit>("edInner"), &Inner);
    // The name exists but belongs to an edit, so asking for a button gives null and not a wrongly
    // typed pointer.
    EXPECT_EQ(Form.Find<TButton>("edInner"), nullptr);
    EXPECT_EQ(Form.FindControl("missing"), nullptr);
    const auto* dialog = static_cast<const QWidget*>(Form.Handle());
    // Control names are also Qt object names, so Qt's own search finds the same widget.
    EXPECT_EQ(dialog->findChild<QWidget*>("edInner"), Inner.Handle());
    EXPECT_EQ(dialog->objectName().toStdString(), "fmTest");
}

TEST_F(DialogFormTest, ControlsOutlivingTheirContainerForgetIt) {
    auto group = std::make_unique<TGroupBox>(Form, "gbLate");
    auto text = std::make_unique<TStaticText>(*group, "StaticText9", "late");
    // Destroys the container while its child still exists, which plain local variables would not
    // do, as they go in reverse order. The child must then give null for its parent and handle,
    // and the form must no longer find it.
    group.reset();
    EXPECT_EQ(text->Parent(), nullptr);
    EXPECT_EQ(text->Handle(), nullptr);
    EXPECT_EQ(Form.FindControl("StaticText9"), nullptr);
}

} // namespace
