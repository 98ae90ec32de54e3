// The page control: which page shows, when a change is reported, and help
// by the page a control is on.

#include "platform/vcl/Pages.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/VirtualKeys.h"

#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace vcl;

// Builds an options form with three tabs and tells a page chosen from code from one chosen by a
// click on the Qt tab bar. A counter on the change handler shows which of the two is reported. The
// second page carries a help context and holds a check box without one, which lets F1 be followed
// from control to page.
class PagesTest : public ::testing::Test {
protected:
    PagesTest() {
        Pages.SetBounds(0, 0, 400, 280);
        Pages.OnChange = [this] { ++Changes; };
        Window.SetHelpContext(180);
        Form.Show();
    }
    // The handler belongs to the application and captures a local of its test, so it must not
    // outlive that test.
    ~PagesTest() override { TApplication::Instance()->OnHelp = nullptr; }

    // The assertion ends this helper alone; the calling test runs on.
    void ClickTab(int index) {
        auto* bar = static_cast<QWidget*>(Pages.Handle())->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    TDialogForm Form{"fmOptions"};
    TPageControl Pages{Form, "pcOptions"};
    // Pages are numbered in the order they are constructed, so the order of these members fixes
    // the indexes 0, 1 and 2 used by the tests.
    TTabSheet Icons{Pages, "tsIcons", "Scheme"};
    TTabSheet Window{Pages, "tsWindow", "Options"};
    TTabSheet Presets{Pages, "tsPresets", "Presets"};
    TCheckBox Reverse{Window, "cbReverse", "Reverse"};
    int Changes = 0;
};

TEST_F(PagesTest, PagesKeepTheirOrderAndCaptions) {
    ASSERT_EQ(Pages.PageCount(), 3);
    EXPECT_EQ(Pages.Page(1), &Window);
    EXPECT_EQ(Presets.PageIndex(), 2);
    EXPECT_EQ(Presets.Caption(), "Presets");
    EXPECT_EQ(Pages.ActivePageIndex(), 0);
}

TEST_F(PagesTest, ChoosingAPageFromCodeIsNoChangeAndAnUnknownPageIsIgnored) {
    Pages.SetActivePageIndex(2);
    EXPECT_EQ(Pages.ActivePageIndex(), 2);
    Pages.SetActivePageIndex(7);
    Pages.SetActivePageIndex(-1);
    EXPECT_EQ(Pages.ActivePageIndex(), 2);
    EXPECT_EQ(Changes, 0);
}

TEST_F(PagesTest, TheUsersChoiceOfAPageIsReported) {
    ClickTab(1);
    EXPECT_EQ(Pages.ActivePageIndex(), 1);
    EXPECT_EQ(Changes, 1);
}

TEST_F(PagesTest, F1OnAControlWithoutContextOpensItsPagesTopic) {
    int opened = 0;
    TApplication::Instance()->OnHelp = [&](int, int data) {
        opened = data;
        return true;
    };
    // Shows the page the check box is on before giving it the focus.
    Pages.SetActivePageIndex(1);
    Reverse.SetFocus();
    Form.PressKey(VK_F1);
    // 180 is the page's context; the check box set none of its own.
    EXPECT_EQ(opened, 180);
}

} // namespace
