// The about box from the menu: its menu entry is off and the idle hide
// waits while it is open; both come back once it is closed.

#include "WindowFixture.h"

#include "platform/vcl/DialogForm.h"

namespace windowtest {
namespace {

using AboutBox = WindowFixture;

TEST_F(AboutBox, HoldsTheIdleHideAndItsMenuEntryWhileOpen) {
    WriteHive("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" +
              std::string(MainKey) + "]\n\"FIdleMinimize\"=dword:00000001\n");
    Start();
    Window->Components().tmIdleMin().SetEnabled(true);
    int shown = 0;
    vcl::SetDialogResponder([&](vcl::TDialogForm& form) {
        ++shown;
        EXPECT_EQ(form.Caption(), "About Korvane");
        EXPECT_FALSE(Window->Components().miAbout().Enabled());
        Window->tmIdleMinTimer();
        EXPECT_EQ(Window->Components().miMinimize().Caption(), "Minimize") << "hidden while open";
    });
    Window->miAboutClick();
    vcl::SetDialogResponder({});
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Window->Components().miAbout().Enabled());
    EXPECT_FALSE(Window->ModalDialogActive());
    Window->tmIdleMinTimer();
    EXPECT_EQ(Window->Components().miMinimize().Caption(), "Restore");
}

} // namespace
} // namespace windowtest
