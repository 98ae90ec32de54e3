#include "DialogOwner.h"

#include "WindowRoles.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <QWindow>

namespace vcl {
namespace {

// When a dialog of ours was shown, counting up; forms have none (0).
constexpr char ShownOrderProperty[] = "korvaneShownOrder";

qlonglong NextShownOrder() {
    static qlonglong order = 0;
    return ++order;
}

// The forms and dialogs of ours that can own a dialog: the open dialog shown
// last, else a form (shown or hidden in the tray).
QWidget* OpenerOf(const QWidget* dialog) {
    QWidget* opener = nullptr;
    qlonglong openerOrder = -1;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == dialog || !window->property(HeldByModalDialogsProperty).toBool()) continue;
        if (qobject_cast<QDialog*>(window) && !window->isVisible()) continue;
        const qlonglong order = window->property(ShownOrderProperty).toLongLong();
        if (order > openerOrder) {
            opener = window;
            openerOrder = order;
        }
    }
    return opener;
}

} // namespace

void BelongToOpener(void* dialog) {
    auto* widget = static_cast<QWidget*>(dialog);
    widget->setProperty(ShownOrderProperty, NextShownOrder());
    QWidget* opener = OpenerOf(widget);
    if (!opener) return;
    // A form keeps its stay-on-top style on its native window once it has one.
    const Qt::WindowFlags openerFlags =
        opener->windowHandle() ? opener->windowHandle()->flags() : opener->windowFlags();
    // Set before the dialog's native window is made: a change of flags makes it anew.
    if (openerFlags.testFlag(Qt::WindowStaysOnTopHint) && !widget->windowHandle())
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    else if (openerFlags.testFlag(Qt::WindowStaysOnTopHint))
        widget->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, true);
    opener->winId();
    widget->winId();
    if (widget->windowHandle()) widget->windowHandle()->setTransientParent(opener->windowHandle());
}

} // namespace vcl
