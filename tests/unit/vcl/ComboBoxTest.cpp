// The drop-down list: its items, the choice by code and by the user, and
// the control's name for finding it on its dialog.

#include "platform/vcl/ComboBox.h"
#include "platform/vcl/DialogForm.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vcl;

class ComboBoxTest : public ::testing::Test {
protected:
    ComboBoxTest() {
        Cards.OnChange = [this] { ++Changes; };
        Form.Show();
    }
    QComboBox* Native() const { return static_cast<QComboBox*>(Cards.Handle()); }

    TDialogForm Form{"fmCards"};
    TComboBox Cards{Form, "cbSoundCard"};
    int Changes = 0;
};

TEST_F(ComboBoxTest, NewItemsLeaveNoneChosenAndAChoiceOutsideThemChoosesNone) {
    Cards.SetItems({"Default", "Loopback", "HDA Intel PCH"});
    EXPECT_EQ(Cards.Items(), (std::vector<std::string>{"Default", "Loopback", "HDA Intel PCH"}));
    EXPECT_EQ(Cards.ItemIndex(), -1);
    EXPECT_EQ(Cards.Text(), "");
    Cards.SetItemIndex(2);
    EXPECT_EQ(Cards.Text(), "HDA Intel PCH");
    Cards.SetItemIndex(3);
    EXPECT_EQ(Cards.ItemIndex(), -1);
    Cards.SetItemIndex(1);
    Cards.SetItems({"Default"});
    EXPECT_EQ(Cards.ItemIndex(), -1);
    EXPECT_EQ(Form.Find<TComboBox>("cbSoundCard"), &Cards);
}

TEST_F(ComboBoxTest, TheUsersChoiceIsReadAndToldOnce) {
    Cards.SetItems({"Default", "Loopback"});
    Cards.SetItemIndex(0);
    Changes = 0;
    QTest::keyClick(Native(), Qt::Key_Down);
    EXPECT_EQ(Cards.ItemIndex(), 1);
    EXPECT_EQ(Cards.Text(), "Loopback");
    EXPECT_EQ(Changes, 1);
    // At the last item there is nothing further to choose.
    QTest::keyClick(Native(), Qt::Key_Down);
    EXPECT_EQ(Changes, 1);
}

} // namespace
