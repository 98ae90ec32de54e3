/*
 * Puts a TForm on screen as a frameless Qt widget. Qt's events reach TFormWidget, which turns
 * their positions, buttons and keys into the vcl types and calls the matching TForm handler
 * through DispatchGuarded, if one is set. Calls on TForm go the other way, through FImpl to the
 * widget. Some calls only leave a mark there for a later event to act on: StartSystemMove sets
 * MovePending for the next mouse move, and Minimize sets OwnMinimize for the state change that
 * follows.
 */
#include "Form.h"

#include "Application.h"
#include "ApplicationErrors.h"
#include "FormAccessibility.h"
#include "Menus.h"
#include "QtKeys.h"
#include "WindowRoles.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace vcl {
namespace {

QRect ToQRect(TRect rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// TRect's right and bottom edges lie one past the last pixel, while QRect::right() names the last
// pixel itself. So they are built from the width and height: left 10 and width 5 give Right 15,
// where right() would say 14.
TRect ToRect(QRect rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Buttons other than the right and middle ones count as the left button.
TMouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton) return TMouseButton::mbRight;
    if (button == Qt::MiddleButton) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}

class TQtPaintCanvas : public TPaintCanvas {
public:
    explicit TQtPaintCanvas(QPainter& painter) : FPainter(painter) {}
    void CopyRect(TRect rect, const TPixelView& source) override {
        // A view without pixels draws nothing.
        if (!source.Bits) return;
        // Wraps the buffer without copying it.
        const QImage image(source.Bits, source.Width, source.Height, source.BytesPerLine,
                           QImage::Format_RGB888);
        // The same rectangle serves as target and source, so buffer and window coordinates match
        // one to one and nothing is scaled. The image only borrows the pixels, which therefore
        // have to stay valid until this call ends.
        FPainter.drawImage(ToQRect(rect), image, ToQRect(rect));
    }

private:
    QPainter& FPainter;
};

} // namespace

class TFormWidget : public QWidget {
public:
    explicit TFormWidget(TForm& form) : FForm(form) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // Qt does not clear the area before a paint, so OnPaint has to cover the whole rectangle
        // it is given; what it leaves out is undefined.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss
        // plain hovering.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setProperty(HeldByModalDialogsProperty, true);
        InstallFormAccessibility();
        // The pointer is stored as a TForm* behind void*; FormFactory casts it back to exactly
        // that type, so both places must change together.
        setProperty(AccessibleFormProperty, QVariant::fromValue(static_cast<void*>(&form)));
    }

    bool MovePending = false; // a move asked for, started once the pointer moves
    QPoint MovePressedAt;     // the pointer on the screen when it was asked for
    // True while the widget drags itself because the window system declined the move; pointer
    // moves then shift the window and do not reach OnMouseMove.
    bool ManualMove = false;
    // The pointer's offset from the window's corner. With the window at (100, 50) and the pointer
    // at (130, 60) it is (30, 10); a pointer at (200, 90) then puts the window at (170, 80).
    QPoint ManualMoveGrip;
    bool OwnMinimize = false; // minimized by the program, not by the user

    // The window manager takes the move over only while the button is still
    // held; started on the press, a quick click would leave it moving.
    void BeginMove() {
        MovePending = false;
        // Catch up with the pointer's way so far, so the window keeps its grip.
        move(pos() + (QCursor::pos() - MovePressedAt));
        // Without a native window, or when startSystemMove returns false, the code below drags by
        // hand. The mouse grab keeps moves coming when the pointer gets ahead of the window;
        // mouseReleaseEvent ends it.
        QWindow* window = windowHandle();
        if (window && window->startSystemMove()) return;
        ManualMove = true;
        ManualMoveGrip = QCursor::pos() - pos();
        grabMouse();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The painter and canvas live only for this event, so a handler must not keep the canvas.
        QPainter painter(this);
        TQtPaintCanvas canvas(painter);
        if (FForm.OnPaint) DispatchGuarded([&] { FForm.OnPaint(ToRect(event->rect()), canvas); });
    }
    void mousePressEvent(QMouseEvent* e) override { Press(e, false); }
    // Qt sends this in place of the second press, so OnMouseDown still runs once per press, here
    // with Double set.
    void mouseDoubleClickEvent(QMouseEvent* e) override { Press(e, true); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (ManualMove) {
            move(e->globalPosition().toPoint() - ManualMoveGrip);
            return;
        }
        if (MovePending && e->buttons().testFlag(Qt::LeftButton)) BeginMove();
        const QPoint at = e->position().toPoint();
        const TShiftState shift = ShiftStateOf(e->modifiers().toInt(), e->buttons().toInt());
        if (FForm.OnMouseMove) DispatchGuarded([&] { FForm.OnMouseMove(shift, at.x(), at.y()); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release before any movement drops the pending move.
        MovePending = false;
        if (ManualMove) {
            ManualMove = false;
            releaseMouse();
        }
        const QPoint at = e->position().toPoint();
        // On a release, buttons() no longer includes the button let go, so the handler learns it
        // from `button` and not from the shift state.
        const TShiftState shift = ShiftStateOf(e->modifiers().toInt(), e->buttons().toInt());
        const TMouseButton button = ButtonOf(e->button());
        if (FForm.OnMouseUp)
            DispatchGuarded([&] { FForm.OnMouseUp(button, shift, at.x(), at.y()); });
        // The menu opens after OnMouseUp has run, at screen coordinates.
        if (button == TMouseButton::mbRight && FForm.FPopupMenu) {
            const QPoint screen = e->globalPosition().toPoint();
            FForm.FPopupMenu->Popup(screen.x(), screen.y());
        }
    }
    void wheelEvent(QWheelEvent* e) override {
        const QPoint at = e->position().toPoint();
        const int delta = e->angleDelta().y();
        // A purely sideways scroll has a vertical delta of 0 and raises nothing.
        if (delta != 0 && FForm.OnMouseWheel)
            DispatchGuarded([&] { FForm.OnMouseWheel(delta, at.x(), at.y()); });
        e->accept();
    }
    // The application's hint follows the window the pointer is over: taken
    // up again on entering, cleared on leaving.
    void enterEvent(QEnterEvent*) override {
        FForm.HintMouseMessage();
        if (FForm.OnMouseEnter) DispatchGuarded(FForm.OnMouseEnter);
    }
    void leaveEvent(QEvent*) override {
        if (TApplication::Instance()) TApplication::Instance()->SetHint("");
        if (FForm.OnMouseLeave) DispatchGuarded(FForm.OnMouseLeave);
    }
    void keyPressEvent(QKeyEvent* e) override { Key(e, true); }
    void keyReleaseEvent(QKeyEvent* e) override { Key(e, false); }
    void closeEvent(QCloseEvent* e) override {
        // Without an OnCloseQuery handler the close goes ahead. OnClose runs inside the event,
        // before Qt hides the window.
        bool allowed = true;
        if (FForm.OnCloseQuery) DispatchGuarded([&] { allowed = FForm.OnCloseQuery(); });
        if (!allowed) {
            e->ignore();
            return;
        }
        e->accept();
        if (FForm.OnClose) DispatchGuarded(FForm.OnClose);
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() != QEvent::WindowStateChange) return;
        const bool wasMinimized =
            static_cast<QWindowStateChangeEvent*>(e)->oldState().testFlag(Qt::WindowMinimized);
        if (isMinimized()) {
            // Only a minimize that did not come through TForm::Minimize is reported to the
            // application.
            if (!OwnMinimize && TApplication::Instance())
                TApplication::Instance()->NotifyMinimized();
            return;
        }
        // Reset on a change to a state that is not minimized, so the user's next minimize is
        // reported again. OnRestore needs the old state to have been minimized: going from
        // maximized to normal raises nothing.
        OwnMinimize = false;
        if (wasMinimized && FForm.OnRestore) DispatchGuarded(FForm.OnRestore);
    }

private:
    void Press(QMouseEvent* e, bool isDouble) {
        const QPoint at = e->position().toPoint();
        TShiftState shift = ShiftStateOf(e->modifiers().toInt(), e->buttons().toInt());
        shift.Double = isDouble;
        const TMouseButton button = ButtonOf(e->button());
        if (FForm.OnMouseDown)
            DispatchGuarded([&] { FForm.OnMouseDown(button, shift, at.x(), at.y()); });
    }
    void Key(QKeyEvent* e, bool down) {
        int key = VirtualKeyOf(e->key());
        // Zero means the key has no virtual-key code, and no handler hears of it.
        if (key == 0) return;
        // Key events carry modifiers but no mouse buttons, so the buttons are asked from the
        // application.
        const TShiftState shift =
            ShiftStateOf(e->modifiers().toInt(), QGuiApplication::mouseButtons().toInt());
        auto& handler = down ? FForm.OnKeyDown : FForm.OnKeyUp;
        if (handler) DispatchGuarded([&] { handler(key, shift); });
    }

    TForm& FForm;
};

struct TForm::TImpl {
    explicit TImpl(TForm& form) : Widget(form) {}
    TFormWidget Widget;
};

TForm::TForm() : FImpl(std::make_unique<TImpl>(*this)) {}

// Defined here because the header only declares TImpl, and unique_ptr needs the complete type to
// delete it.
TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
    FImpl->Widget.setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBounds(int left, int top, int width, int height) {
    FImpl->Widget.setGeometry(left, top, width, height);
    // setGeometry places the client area; move sets pos(), which is what Left and Top read back.
    FImpl->Widget.move(left, top);
}

void TForm::SetClientSize(int width, int height) {
    // Fixes both the minimum and maximum size, so a later SetBounds can move the window but not
    // resize it.
    FImpl->Widget.setFixedSize(width, height);
}

int TForm::Left() const {
    return FImpl->Widget.pos().x();
}
int TForm::Top() const {
    return FImpl->Widget.pos().y();
}
int TForm::Width() const {
    return FImpl->Widget.width();
}
int TForm::Height() const {
    return FImpl->Widget.height();
}

void TForm::SetRegion(const TRegion& region) {
    // Parts may overlap, since they are united. A region without parts stays empty, which removes
    // the mask and gives back the full rectangle.
    QRegion shape;
    for (const TRegion::TPart& part : region.Parts)
        shape = shape.united(QRegion(ToQRect(part.Box), part.Shape == TRegion::TShape::Ellipse
                                                            ? QRegion::Ellipse
                                                            : QRegion::Rectangle));
    FImpl->Widget.setMask(shape);
}

void TForm::SetStayOnTop(bool stayOnTop) {
    FStayOnTop = stayOnTop;
    TFormWidget& widget = FImpl->Widget;
    // Once the native window exists its flags change in place: setting the
    // widget's would create a new window with a new handle, and the handle
    // is what the keyboard hook sends keys to.
    if (QWindow* window = widget.windowHandle()) {
        window->setFlag(Qt::WindowStaysOnTopHint, stayOnTop);
        return;
    }
    // No native window exists yet, so there is no handle to lose; the flag applies when one is
    // created.
    widget.setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
}

bool TForm::Visible() const {
    return FImpl->Widget.isVisible();
}
void TForm::Show() {
    FImpl->Widget.show();
    // Clears only the minimized bit, so a maximized window stays maximized. For a minimized window
    // the resulting state change goes through changeEvent.
    FImpl->Widget.setWindowState(FImpl->Widget.windowState() & ~Qt::WindowMinimized);
}
void TForm::Hide() {
    FImpl->Widget.hide();
}

void TForm::Minimize() {
    // Must come before showMinimized, which can run changeEvent before it returns; set later, the
    // program's own minimize would be reported as the user's.
    FImpl->Widget.OwnMinimize = true;
    FImpl->Widget.showMinimized();
}

bool TForm::Minimized() const {
    return FImpl->Widget.isMinimized();
}

void TForm::BringToFront() {
    FImpl->Widget.raise();
    FImpl->Widget.activateWindow();
}

void TForm::Close() {
    FImpl->Widget.close();
}

void TForm::Repaint() {
    // Unlike update(), this paints before returning, so the picture buffer must be ready
    // beforehand. A hidden window paints nothing.
    FImpl->Widget.repaint();
}

void TForm::RepaintRect(TRect rect) {
    FImpl->Widget.repaint(ToQRect(rect));
}

void TForm::HintMouseMessage() {
    TApplication* application = TApplication::Instance();
    if (!application) return;
    // The application's hint is set even while tooltips are off. SetHint only stores the text, so
    // a change made under the pointer shows after this call.
    application->SetHint(FHint);
    if (application->ShowHint() && !FHint.empty())
        QToolTip::showText(QCursor::pos(), QString::fromStdString(FHint), &FImpl->Widget);
    else
        QToolTip::hideText();
}

void TForm::StartSystemMove() {
    // Only notes the request; mouseMoveEvent starts the move. Asked for at (300, 200) with the
    // window at (100, 100), a first move to (304, 201) puts the window at (104, 101) before the
    // drag begins.
    FImpl->Widget.MovePending = true;
    FImpl->Widget.MovePressedAt = QCursor::pos();
}

std::uint64_t TForm::Handle() {
    TFormWidget& widget = FImpl->Widget;
    // The native window's own id: the window system may replace it (a style
    // change), and the widget's cached id then still names the old one.
    if (QWindow* window = widget.windowHandle()) return static_cast<std::uint64_t>(window->winId());
    // winId() creates the native window if there is none yet.
    return static_cast<std::uint64_t>(widget.winId());
}

void TForm::DeliverKey(int key, bool down) {
    // No Qt event comes with these keys, so modifiers and buttons are read as they are now. The
    // key is already a virtual-key code and skips VirtualKeyOf.
    const TShiftState shift = ShiftStateOf(QGuiApplication::keyboardModifiers().toInt(),
                                           QGuiApplication::mouseButtons().toInt());
    auto& handler = down ? OnKeyDown : OnKeyUp;
    if (handler) DispatchGuarded([&] { handler(key, shift); });
}

void TForm::AccessibleChanged(int index, TAccessibleChange change) {
    if (!QAccessible::isActive()) return;
    // Asking for the interface may create it through FormFactory. An index outside the content
    // gives no child, and nothing is sent.
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(&FImpl->Widget);
    QAccessibleInterface* element = form ? form->child(index) : nullptr;
    if (!element) return;
    switch (change) {
    case TAccessibleChange::Name: {
        QAccessibleEvent event(element, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        break;
    }
    case TAccessibleChange::Value: {
        // The new value is read from the content here, so the content must already be up to date
        // when this is called.
        QAccessibleValueChangeEvent event(element, FAccessibleContent.Element(index).Value);
        QAccessible::updateAccessibility(&event);
        break;
    }
    case TAccessibleChange::State: {
        // These flags say which states may have changed, not their new values; a tool reads those
        // from the element's state().
        QAccessible::State changed;
        changed.checked = true;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(element, changed);
        QAccessible::updateAccessibility(&event);
        break;
    }
    }
}

} // namespace vcl
