/*
 * Wraps a push button and ties it to the form around it. The form holds pointers to its default
 * and cancel buttons, which the setters fill in and the destructor clears. A click by the user or
 * by Click() arrives at Clicked() through the toolkit's signal.
 */
#include "Button.h"

#include "ApplicationErrors.h"
#include "DialogForm.h"

#include <QPushButton>

namespace vcl {
namespace {

QPushButton* ButtonOf(const TControl& control) {
    return static_cast<QPushButton*>(control.Handle());
}

} // namespace

TButton::TButton(TWinControl& parent, std::string name, const std::string& caption)
    : TControl(&parent, std::move(name),
               new QPushButton(QString::fromStdString(caption),
                               static_cast<QWidget*>(ParentWidget(parent)))) {
    QObject::connect(ButtonOf(*this), &QPushButton::clicked,
                     [this] { DispatchGuarded([this] { Clicked(); }); });
}

TButton::~TButton() {
    if (TDialogForm* form = Form()) {
        if (form->DefaultButton() == this) form->SetDefaultButton(nullptr);
        if (form->CancelButton() == this) form->SetCancelButton(nullptr);
    }
}

void TButton::SetCaption(const std::string& caption) {
    ButtonOf(*this)->setText(QString::fromStdString(caption));
}

std::string TButton::Caption() const {
    return ButtonOf(*this)->text().toStdString();
}

void TButton::SetDefault(bool value) {
    FDefault = value;
    ButtonOf(*this)->setDefault(value);
    // Switching off clears the form's pointer if it still names this button: after A and then B
    // became the default, A.SetDefault(false) leaves B in place.
    if (TDialogForm* form = Form()) {
        if (value)
            form->SetDefaultButton(this);
        else if (form->DefaultButton() == this)
            form->SetDefaultButton(nullptr);
    }
}

void TButton::SetCancel(bool value) {
    FCancel = value;
    if (TDialogForm* form = Form()) {
        if (value)
            form->SetCancelButton(this);
        else if (form->CancelButton() == this)
            form->SetCancelButton(nullptr);
    }
}

void TButton::Click() {
    QPushButton* button = ButtonOf(*this);
    // isVisibleTo does not ask whether the window itself is shown, so this also works on a form
    // not yet on screen.
    if (button && button->isVisibleTo(button->window()) && button->isEnabled()) button->click();
}

void TButton::Clicked() {
    TDialogForm* form = Form();
    if (OnClick) OnClick();
    // Read after OnClick, so the handler can still change the result; a handler that throws skips
    // this step.
    if (form && FModalResult != TModalResult::mrNone) form->SetModalResult(FModalResult);
}

} // namespace vcl
