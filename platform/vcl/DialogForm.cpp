#include "DialogForm.h"

#include <utility>

#include "Application.h"
#include "ApplicationErrors.h"
#include "Button.h"
#include "DialogOwner.h"
#include "QtKeys.h"
#include "Screen.h"
#include "VirtualKeys.h"
#include "WindowRoles.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace vcl {

namespace {

// The dialogs were laid out for the Windows dialog font, 11 pixels high
// with narrow letters. DejaVu Sans Condensed (a dependency of the package)
// has its height and width, so every caption fits its place; the others
// come closest where it is missing.
constexpr int DialogFontPixels = 11;
const QStringList DialogFontFamilies = {"DejaVu Sans Condensed", "Liberation Sans Narrow",
                                        "DejaVu Sans"};
// The dialogs are placed by pixel, so they keep the metrics they were
// measured in whatever style the desktop sets: the toolkit's own.
constexpr const char* DialogStyleName = "Fusion";
// The help command that opens the topic of a context number.
constexpr int HelpContextCommand = 1;
// QDialog's code for the close box and reject().
constexpr int RejectedCode = 0;
// A title and a close box, nothing to maximize or minimize: the size is fixed.
constexpr Qt::WindowFlags FixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                             Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

class TDialogWidget : public QDialog {
public:
    TDialogWidget() {
        setWindowFlags(FixedDialogFlags);
        QFont font = QApplication::font();
        QStringList families = DialogFontFamilies;
        families << font.family();
        font.setFamilies(families);
        font.setPixelSize(DialogFontPixels);
        setFont(font);
        setProperty(HeldByModalDialogsProperty, true);
        connect(this, &QDialog::finished, [this](int code) {
            if (Form) DispatchGuarded([&] { Form->Finished(code); });
        });
    }

    TDialogForm* Form = nullptr; // none while the form is being made or destroyed

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!Form || e->modifiers() != Qt::NoModifier) return QDialog::keyPressEvent(e);
        if (e->key() == Qt::Key_F1) {
            DispatchGuarded([&] { Form->ShowHelpOfFocus(); });
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            TButton* cancel = Form->CancelButton();
            if (cancel && cancel->Visible() && cancel->Enabled())
                DispatchGuarded([&] { cancel->Click(); });
            else
                Form->SetModalResult(TModalResult::mrCancel);
            return;
        }
        QDialog::keyPressEvent(e);
    }
};

namespace {

TDialogWidget* DialogOf(const TDialogForm& form) {
    return static_cast<TDialogWidget*>(form.Handle());
}

// Made once, kept by the application.
QStyle* DialogStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(DialogStyleName);
        if (style) style->setParent(qApp);
    }
    return style;
}

// A widget's style reaches none of its children: each is given it.
void UseDialogStyle(QWidget& dialog) {
    QStyle* style = DialogStyle();
    if (!style || QApplication::style()->name() == style->name()) return;
    dialog.setStyle(style);
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        widget->setStyle(style);
}

} // namespace

TDialogForm::TDialogForm(std::string name)
    : TWinControl(nullptr, std::move(name), new TDialogWidget) {
    DialogOf(*this)->Form = this;
}

TDialogForm::~TDialogForm() {
    if (TDialogWidget* dialog = DialogOf(*this)) dialog->Form = nullptr;
}

void TDialogForm::SetCaption(const std::string& caption) {
    DialogOf(*this)->setWindowTitle(QString::fromStdString(caption));
}

std::string TDialogForm::Caption() const {
    return DialogOf(*this)->windowTitle().toStdString();
}

void TDialogForm::SetClientSize(int width, int height) {
    DialogOf(*this)->setFixedSize(width, height);
}

int TDialogForm::ClientWidth() const {
    return DialogOf(*this)->width();
}

int TDialogForm::ClientHeight() const {
    return DialogOf(*this)->height();
}

void TDialogForm::CentreOnScreen() {
    const TRect screen = ScreenRect();
    TDialogWidget* dialog = DialogOf(*this);
    const int frameExtraWidth = dialog->frameGeometry().width() - dialog->width();
    const int frameExtraHeight = dialog->frameGeometry().height() - dialog->height();
    dialog->move(screen.Left + (screen.Width() - dialog->width() - frameExtraWidth) / 2,
                 screen.Top + (screen.Height() - dialog->height() - frameExtraHeight) / 2);
}

void TDialogForm::ApplyTabOrder() {
    QWidget* previous = nullptr;
    for (TControl* control : AllControls()) {
        auto* widget = static_cast<QWidget*>(control->Handle());
        if (!widget) continue;
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void TDialogForm::FocusFirst() {
    TDialogWidget* dialog = DialogOf(*this);
    if (dialog->focusWidget()) return;
    for (TControl* control : AllControls()) {
        auto* widget = static_cast<QWidget*>(control->Handle());
        if (widget && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(dialog) &&
            widget->isEnabledTo(dialog)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TDialogForm::Show() {
    FModalResult = TModalResult::mrNone;
    UseDialogStyle(*DialogOf(*this));
    ApplyTabOrder();
    CentreOnScreen();
    TDialogWidget* dialog = DialogOf(*this);
    dialog->setModal(false);
    FocusFirst();
    BelongToOpener(dialog);
    dialog->show();
}

namespace {

TDialogResponder& Responder() {
    static TDialogResponder responder;
    return responder;
}

} // namespace

void SetDialogResponder(TDialogResponder responder) {
    Responder() = std::move(responder);
}

TModalResult TDialogForm::ShowModal() {
    FModalResult = TModalResult::mrNone;
    UseDialogStyle(*DialogOf(*this));
    ApplyTabOrder();
    CentreOnScreen();
    FocusFirst();
    if (const TDialogResponder responder = Responder()) {
        Show();
        responder(*this);
        if (Showing()) Close();
        return FModalResult;
    }
    TDialogWidget* dialog = DialogOf(*this);
    // Not the toolkit's modality, which would also hold the tray icon's
    // window: the forms and dialogs shown now take no input until it closes.
    std::vector<QPointer<QWidget>> held;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != dialog && window->isVisible() && window->isEnabled() &&
            window->property(HeldByModalDialogsProperty).toBool()) {
            window->setEnabled(false);
            held.emplace_back(window);
        }
    QEventLoop loop;
    const auto quit = QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog->setModal(false);
    BelongToOpener(dialog);
    dialog->show();
    loop.exec(QEventLoop::DialogExec);
    QObject::disconnect(quit);
    for (const QPointer<QWidget>& window : held)
        if (window) window->setEnabled(true);
    return FModalResult;
}

bool TDialogForm::Showing() const {
    return DialogOf(*this)->isVisible();
}

void TDialogForm::SetModalResult(TModalResult result) {
    if (result == TModalResult::mrNone) return;
    DialogOf(*this)->done(static_cast<int>(result));
}

void TDialogForm::Close() {
    DialogOf(*this)->reject();
}

void TDialogForm::Finished(int code) {
    FModalResult = code == RejectedCode ? TModalResult::mrCancel : static_cast<TModalResult>(code);
    if (OnClose) OnClose();
}

void TDialogForm::SetDefaultButton(TButton* button) {
    FDefaultButton = button;
}

void TDialogForm::SetCancelButton(TButton* button) {
    FCancelButton = button;
}

bool TDialogForm::ShowHelpOfFocus() {
    const QWidget* focus = DialogOf(*this)->focusWidget();
    int context = 0;
    // The focused control, else the nearest container with a context.
    for (const QWidget* widget = focus; widget && context == 0; widget = widget->parentWidget())
        for (const TControl* control : AllControls())
            if (control->Handle() == widget && control->HelpContext() != 0)
                context = control->HelpContext();
    if (context == 0) context = HelpContext();
    TApplication* application = TApplication::Instance();
    if (context == 0 || !application) return false;
    application->HelpCommand(HelpContextCommand, context);
    return true;
}

void TDialogForm::PressKey(int virtualKey, bool shift) {
    int key = QtKeyOf(virtualKey);
    if (key == 0) return;
    if (key == Qt::Key_Tab && shift) key = Qt::Key_Backtab;
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    TDialogWidget* dialog = DialogOf(*this);
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

} // namespace vcl
