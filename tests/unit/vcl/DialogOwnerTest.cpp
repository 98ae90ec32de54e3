// Which window a dialog belongs to: the form, or the dialog shown last that
// is still open; on top where that window is; and no maximize on a dialog
// whose size is fixed.

#include "platform/vcl/Button.h"
#include "platform/vcl/CommonDialogs.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vcl;

// Checks which window owns a dialog by reading the transient parent of its native window, together
// with the window flags. That native window is read only after a dialog is shown, so each test
// shows first and looks afterwards. Colour dialogs and message boxes block their caller, so
// WhenShown inspects them from a timer and then rejects them. The DialogOwner tests run twice,
// with the main form normal and staying on top.
QWindow* NativeWindow(void* widget) {
    return static_cast<QWidget*>(widget)->windowHandle();
}

// Takes the first visible top-level window that is not a QDialog, which serves as the main form
// while only one form is shown. Gives null if there is none.
QWindow* FormWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!qobject_cast<QDialog*>(window) && window->windowHandle() && window->isVisible())
            return window->windowHandle();
    return nullptr;
}

// Runs `look` on the toolkit dialog of type T once it is shown, then closes it.
template <class T> void WhenShown(std::function<void(T&)> look) {
    // The timer outlives this call and polls until the dialog appears, because the caller opens it
    // only afterwards.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(window); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                look(*dialog);
                // Ends the dialog's own event loop, so the blocked Execute or MessageBox call can
                // return to the test.
                dialog->reject();
                return;
            }
    });
    timer->start();
}

// Main is shown in the constructor, so a form that can own dialogs is already there when a test
// opens one. The parameter says whether that form stays on top.
class DialogOwner : public ::testing::TestWithParam<bool> {
protected:
    DialogOwner() {
        Main.SetClientSize(80, 134);
        Main.SetStayOnTop(OnTop());
        Main.Show();
        Options.SetClientSize(300, 200);
    }
    bool OnTop() const { return GetParam(); }

    TForm Main;
    TDialogForm Options{"fmOptions"};
    TButton Ok{Options, "btOk", "OK"};
};

TEST_P(DialogOwner, ADialogBelongsToTheFormAndStaysOnTopWithIt) {
    Options.Show();
    QWindow* dialog = NativeWindow(Options.Handle());
    ASSERT_NE(dialog, nullptr);
    // Without this check, a dialog with no owner would pass the comparison below, since both sides
    // would be null.
    ASSERT_NE(FormWindow(), nullptr);
    EXPECT_EQ(dialog->transientParent(), FormWindow());
    EXPECT_EQ(dialog->flags().testFlag(Qt::WindowStaysOnTopHint), OnTop());
    Options.Close();
}

TEST_P(DialogOwner, DialogsOpenedFromADialogBelongToIt) {
    Options.Show();
    QWindow* options = NativeWindow(Options.Handle());
    QWindow* colourOwner = nullptr;
    bool colourOnTop = false;
    WhenShown<QColorDialog>([&](QColorDialog& shown) {
        // The owner and the flag are read while the dialog is open, as its window may be gone once
        // Execute returns.
        colourOwner = shown.windowHandle()->transientParent();
        colourOnTop = shown.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    });
    TColorDialog colour;
    EXPECT_FALSE(colour.Execute());
    EXPECT_EQ(colourOwner, options);
    // The colour dialog is owned by Options and not by the form, so the flag has to carry over
    // from one dialog to the next.
    EXPECT_EQ(colourOnTop, OnTop());

    TDialogForm about{"fmAbout"};
    about.SetClientSize(200, 100);
    about.Show();
    // Options is still open and was shown last before this one, so it is the owner and not the
    // main form.
    EXPECT_EQ(NativeWindow(about.Handle())->transientParent(), options);
    about.Close();
    Options.Close();
    // Once the dialogs are closed the form owns again.
    about.Show();
    EXPECT_EQ(NativeWindow(about.Handle())->transientParent(), FormWindow());
    about.Close();
}

TEST_P(DialogOwner, AMessageBoxBelongsToTheDialogItIsShownFromAndOffersNoMaximize) {
    Options.Show();
    QWindow* owner = nullptr;
    Qt::WindowFlags flags;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        owner = box.windowHandle()->transientParent();
        flags = box.windowHandle()->flags();
    });
    // Blocks until the callback above has looked at the box and rejected it, so owner and flags
    // are set when the checks run.
    MessageBox("Grid index out of range", "Options", TMessageKind::Error);
    EXPECT_EQ(owner, NativeWindow(Options.Handle()));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    Options.Close();
}

// Runs each test with false and then true, named Normal and OnTop.
INSTANTIATE_TEST_SUITE_P(Form, DialogOwner, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTop" : "Normal"; });

TEST(FixedSizeDialog, OffersAClosingBoxButNothingToMaximize) {
    // No main form exists in this test, so the buttons on the frame are checked for a dialog
    // without an owner.
    TDialogForm form{"fmFixed"};
    form.SetClientSize(300, 200);
    form.Show();
    const Qt::WindowFlags flags = static_cast<QWidget*>(form.Handle())->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    form.Close();
}

} // namespace
