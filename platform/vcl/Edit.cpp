#include "Edit.h"

#include "ApplicationErrors.h"

#include <QLineEdit>

#include <algorithm>

namespace vcl {
namespace {

QLineEdit* LineOf(const TControl& control) {
    return static_cast<QLineEdit*>(control.Handle());
}

// The toolkit's "no limit".
constexpr int UnlimitedLength = 32767;

} // namespace

TEdit::TEdit(TWinControl& parent, std::string name)
    : TControl(&parent, std::move(name),
               new QLineEdit(static_cast<QWidget*>(ParentWidget(parent)))) {
    QObject::connect(LineOf(*this), &QLineEdit::textChanged, [this] {
        FitLimit();
        if (OnChange) DispatchGuarded(OnChange);
    });
}

std::string TEdit::Text() const {
    return LineOf(*this)->text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    const QString value = QString::fromStdString(text);
    // The toolkit would cut it to the limit: widen the limit to the text first.
    LineOf(*this)->setMaxLength(std::max<int>(LineOf(*this)->maxLength(), value.size()));
    LineOf(*this)->setText(value);
    FitLimit();
}

void TEdit::SetMaxLength(int length) {
    FMaxLength = std::max(length, 0);
    FitLimit();
}

// The toolkit's limit is the larger of ours and the text's length, so text
// over the limit stays whole and typing cannot add to it.
void TEdit::FitLimit() {
    QLineEdit* line = LineOf(*this);
    if (FMaxLength == 0) {
        line->setMaxLength(UnlimitedLength);
        return;
    }
    line->setMaxLength(std::max<int>(FMaxLength, line->text().size()));
}

bool TEdit::ReadOnly() const {
    return LineOf(*this)->isReadOnly();
}

void TEdit::SetReadOnly(bool value) {
    LineOf(*this)->setReadOnly(value);
}

} // namespace vcl
