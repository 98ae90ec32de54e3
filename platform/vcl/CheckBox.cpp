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

// A click changes the state through nextCheckState and then says "clicked";
// an assistive tool's "Toggle" changes it directly and says nothing more.
// The mark tells the two apart, so each user change runs OnClick once.
class TClickMark {
public:
    bool ClickChanging = false;
};

template <class TQtButton> class TMarkedButton : public TQtButton, public TClickMark {
public:
    TMarkedButton(const std::string& caption, QWidget* parent)
        : TQtButton(QString::fromStdString(caption), parent) {}

protected:
    void nextCheckState() override {
        ClickChanging = true;
        TQtButton::nextCheckState();
    }
};

QWidget* Inside(TWinControl& parent) {
    return static_cast<QWidget*>(ParentWidget(parent));
}

} // namespace

TButtonControl::TButtonControl(TWinControl& parent, std::string name, void* widget)
    : TControl(&parent, std::move(name), widget) {
    QAbstractButton* button = ButtonOf(*this);
    auto* mark = dynamic_cast<TClickMark*>(button);
    QObject::connect(button, &QAbstractButton::clicked, [this, mark] {
        if (mark) mark->ClickChanging = false;
        if (OnClick) DispatchGuarded(OnClick);
    });
    // A radio button runs it when it is selected, not when its partner's
    // selection clears it.
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QObject::connect(button, &QAbstractButton::toggled, [this, mark, radio](bool checked) {
        if (!mark || mark->ClickChanging || (radio && !checked)) return;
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
                     new TMarkedButton<QCheckBox>(caption, Inside(parent))) {}

TRadioButton::TRadioButton(TWinControl& parent, std::string name, const std::string& caption)
    : TButtonControl(parent, std::move(name),
                     new TMarkedButton<QRadioButton>(caption, Inside(parent))) {}

} // namespace vcl
