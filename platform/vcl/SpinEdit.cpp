/*
 * An integer field in which the text counts, not the spin box's own number. Value works it out
 * from the line edit's text at each call, and the widget's valueFromText follows the same rule, so
 * stepping and typing agree. Text stands as typed until editing finishes; then the value is
 * written back as a plain number within the range.
 */
#include "Edit.h"

#include "ApplicationErrors.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <charconv>
#include <string>

namespace vcl {
namespace {

// The number the text shows: out of the range, the nearest bound; no
// number, the lower bound.
int ValueOfText(const std::string& text, int minValue, int maxValue) {
    long long number = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && *first == ' ')
        ++first;
    // from_chars takes a minus sign but no plus, so a plus is stepped over here.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, number);
    // Trailing characters make the whole text no number: "12a" gives minValue, not 12. A number
    // too large for long long is still read to its end, so it passes on to the next test.
    if (first == last || end != last) return minValue;
    if (error == std::errc::result_out_of_range) return first[0] == '-' ? minValue : maxValue;
    // Clamped before it is narrowed: 5000000000 does not fit an int, but with bounds 3 and 40 it
    // becomes 40 first.
    return static_cast<int>(std::clamp<long long>(number, minValue, maxValue));
}

// Takes any text as typed; the value is read from it by our rule.
class TSpinWidget : public QSpinBox {
public:
    using QSpinBox::lineEdit;
    using QSpinBox::QSpinBox;

protected:
    // Without this the spin box would refuse keystrokes that do not lead to a number in its range.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    int valueFromText(const QString& text) const override {
        return ValueOfText(text.toStdString(), minimum(), maximum());
    }
    void fixup(QString& text) const override { text = textFromValue(valueFromText(text)); }
};

TSpinWidget* SpinOf(const TControl& control) {
    return static_cast<TSpinWidget*>(control.Handle());
}

} // namespace

TSpinEdit::TSpinEdit(TWinControl& parent, std::string name, int minValue, int maxValue)
    : TControl(&parent, std::move(name),
               new TSpinWidget(static_cast<QWidget*>(ParentWidget(parent)))),
      FMinValue(minValue), FMaxValue(maxValue) {
    // Corrects a maximum below the minimum, which the initialisers took as given, and passes the
    // range to the widget.
    SetRange(minValue, maxValue);
    TSpinWidget* spin = SpinOf(*this);
    QObject::connect(spin->lineEdit(), &QLineEdit::textChanged, [this] {
        if (OnChange) DispatchGuarded(OnChange);
    });
    // Leaving the field shows the value its text stands for.
    QObject::connect(spin, &QSpinBox::editingFinished, [this] { SetValue(Value()); });
}

void TSpinEdit::SetRange(int minValue, int maxValue) {
    FMinValue = minValue;
    // std::clamp needs its bounds in order. SetRange(5, 2) therefore makes the range 5 to 5.
    FMaxValue = std::max(minValue, maxValue);
    SpinOf(*this)->setRange(FMinValue, FMaxValue);
}

int TSpinEdit::Value() const {
    return ValueOfText(Text(), FMinValue, FMaxValue);
}

void TSpinEdit::SetValue(int value) {
    SetText(std::to_string(std::clamp(value, FMinValue, FMaxValue)));
}

std::string TSpinEdit::Text() const {
    return SpinOf(*this)->lineEdit()->text().toStdString();
}

void TSpinEdit::SetText(const std::string& text) {
    TSpinWidget* spin = SpinOf(*this);
    // Setting the text again would move the cursor. Leaving the field with a plain "5" in it
    // changes nothing and raises no OnChange.
    if (spin->lineEdit()->text().toStdString() == text) return;
    spin->lineEdit()->setText(QString::fromStdString(text));
}

} // namespace vcl
