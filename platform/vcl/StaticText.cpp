/*
 * Wraps a QLabel that also reports clicks. A left release reaches the widget's Clicked, which the
 * constructor points through DispatchGuarded at Click and so at OnClick; a direct call of Click
 * runs OnClick without that guard. The caption lives in the label alone, while alignment and link
 * look are also kept in fields.
 */
#include "StaticText.h"

#include "ApplicationErrors.h"

#include <QLabel>
#include <QMouseEvent>

#include <functional>

namespace vcl {
namespace {

class TStaticTextWidget : public QLabel {
public:
    explicit TStaticTextWidget(QWidget* parent) : QLabel(parent) {
        // The caption is text, never markup: an address stays as typed.
        setTextFormat(Qt::PlainText);
    }
    std::function<void()> Clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The toolkit sends the release to the widget that was pressed even when the pointer has
        // left it, so a release outside the label is not taken as a click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && Clicked)
            Clicked();
    }
};

TStaticTextWidget* LabelOf(const TControl& control) {
    return static_cast<TStaticTextWidget*>(control.Handle());
}

} // namespace

TStaticText::TStaticText(TWinControl& parent, std::string name, const std::string& caption)
    : TControl(&parent, std::move(name),
               new TStaticTextWidget(static_cast<QWidget*>(ParentWidget(parent)))) {
    SetCaption(caption);
    // Needed although the field already holds its default: a QLabel centres its text vertically
    // unless told otherwise, and this puts it at the top.
    SetAlignment(FAlignment);
    LabelOf(*this)->Clicked = [this] { DispatchGuarded([this] { Click(); }); };
}

void TStaticText::SetCaption(const std::string& caption) {
    LabelOf(*this)->setText(QString::fromStdString(caption));
}

std::string TStaticText::Caption() const {
    return LabelOf(*this)->text().toStdString();
}

void TStaticText::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
    const Qt::Alignment across =
        alignment == TAlignment::taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    LabelOf(*this)->setAlignment(across | Qt::AlignTop);
}

void TStaticText::SetLinkLook(bool value) {
    FLinkLook = value;
    QLabel* label = LabelOf(*this);
    QFont font = label->font();
    font.setUnderline(value);
    label->setFont(font);
    QPalette palette = label->palette();
    // Colours come from the parent because the label's own palette may still hold the link colour
    // of an earlier call. Turning the look off thus brings the usual text colour back.
    const QPalette standard = label->parentWidget() ? label->parentWidget()->palette() : QPalette();
    palette.setColor(QPalette::WindowText, value ? standard.color(QPalette::Highlight)
                                                 : standard.color(QPalette::WindowText));
    label->setPalette(palette);
    if (value)
        label->setCursor(Qt::PointingHandCursor);
    else
        label->unsetCursor();
}

void TStaticText::Click() {
    if (OnClick) OnClick();
}

} // namespace vcl
