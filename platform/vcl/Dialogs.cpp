/*
 * Turns a message into an answer by one of three routes, tried in this order: standard error while
 * the application is ending unattended, the installed responder, then a modal QMessageBox. The
 * public functions only fill in a TMessage and hand it to Show, so the order holds for each of
 * them. The mapping functions translate between the vcl enums and the toolkit's values at either
 * end.
 */
#include "Dialogs.h"

#include "Application.h"
#include "DialogOwner.h"

#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace vcl {
namespace {

// Made on first use, so a responder can be set however early. It is empty until then.
TMessageResponder& Responder() {
    static TMessageResponder responder;
    return responder;
}

QMessageBox::Icon IconOf(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::Warning:
        return QMessageBox::Warning;
    case TMessageKind::Error:
        return QMessageBox::Critical;
    case TMessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons ButtonsOf(TMessageButtons buttons) {
    switch (buttons) {
    case TMessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case TMessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case TMessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

TModalResult ResultOf(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return TModalResult::mrOk;
    case QMessageBox::Cancel:
        return TModalResult::mrCancel;
    case QMessageBox::Yes:
        return TModalResult::mrYes;
    case QMessageBox::No:
        return TModalResult::mrNo;
    // A code that is none of the four buttons counts as Cancel, so it cannot pass for consent.
    default:
        return TModalResult::mrCancel;
    }
}

// The answer of a box nobody can see: the one that changes nothing.
TModalResult UnattendedAnswer(TMessageButtons buttons) {
    switch (buttons) {
    case TMessageButtons::OkCancel:
        return TModalResult::mrCancel;
    case TMessageButtons::YesNo:
        return TModalResult::mrNo;
    case TMessageButtons::Ok:
        break;
    }
    return TModalResult::mrOk;
}

// With no application object this is false, and Show goes on to the responder or the box.
bool EndingUnattended() {
    const TApplication* application = TApplication::Instance();
    return application && application->EndingUnattended();
}

TModalResult Show(const TMessage& message) {
    // Tested before the responder, so even an installed responder is not asked during such an
    // ending.
    if (EndingUnattended()) {
        std::fprintf(stderr, "%s: %s\n", message.Caption.c_str(), message.Text.c_str());
        std::fflush(stderr);
        return UnattendedAnswer(message.Buttons);
    }
    if (Responder()) return Responder()(message);
    QMessageBox box(IconOf(message.Kind), QString::fromStdString(message.Caption),
                    QString::fromStdString(message.Text), ButtonsOf(message.Buttons));
    // A box of fixed size: a title and a close box, nothing to maximize.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::WindowStaysOnTopHint);
    // Has to follow setWindowFlags: it may make the native window and tie it to its opener, and a
    // later change of flags would make that window anew.
    BelongToOpener(&box);
    return ResultOf(box.exec());
}

std::string ApplicationTitle() {
    const TApplication* application = TApplication::Instance();
    return application ? application->Title() : std::string();
}

} // namespace

TModalResult MessageBox(const std::string& text, const std::string& caption, TMessageKind kind,
                        TMessageButtons buttons) {
    return Show({text, caption, kind, buttons});
}

void ShowMessage(const std::string& text) {
    // Kind and Buttons keep TMessage's defaults, Information and Ok, so the answer tells nothing
    // and is dropped.
    Show({text, ApplicationTitle()});
}

void ShowInformation(const std::string& text) {
    Show({text, "Information", TMessageKind::Information});
}

void SetMessageResponder(TMessageResponder responder) {
    // An empty function takes the responder away, and messages go to the screen again.
    Responder() = std::move(responder);
}

} // namespace vcl
