#include "CheckBox.h"

#include "ApplicationErrors.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

namespace vcl {
namespace {

QAbstractButton* ButtonOf(const TControl& control) {
    return static_cast<QAbstractButton*>(control.Handle());
}

QWidget* Inside(TWinControl& parent) {
    return static_cast<QWidget*>(ParentWidget(parent));
}

} // namespace

TButtonControl::TButtonControl(TWinControl& parent, std::string name, void* widget)
    : TControl(&parent, std::move(name), widget) {
    QObject::connect(ButtonOf(*this), &QAbstractButton::clicked, [this] {
        if (OnClick) DispatchGuarded(OnClick);
    });
}

void TButtonControl::SetCaption(const std::string& caption) {
    ButtonOf(*this)->setText(QString::fromStdString(caption));
}

std::string TButtonControl::Caption() const {
    return ButtonOf(*this)->text().toStdString();
}

bool TButtonControl::Checked() const {
    return ButtonOf(*this)->isChecked();
}

void TButtonControl::SetChecked(bool checked) {
    QAbstractButton* button = ButtonOf(*this);
    const QSignalBlocker quiet(button);
    // A group may have no button selected: the toolkit keeps one unless the
    // group is let go of for the change.
    const bool exclusive = button->autoExclusive();
    if (!checked) button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

void TButtonControl::Click() {
    QAbstractButton* button = ButtonOf(*this);
    if (button->isVisibleTo(button->window()) && button->isEnabled()) button->click();
}

TCheckBox::TCheckBox(TWinControl& parent, std::string name, const std::string& caption)
    : TButtonControl(parent, std::move(name),
                     new QCheckBox(QString::fromStdString(caption), Inside(parent))) {}

TRadioButton::TRadioButton(TWinControl& parent, std::string name, const std::string& caption)
    : TButtonControl(parent, std::move(name),
                     new QRadioButton(QString::fromStdString(caption), Inside(parent))) {}

} // namespace vcl
