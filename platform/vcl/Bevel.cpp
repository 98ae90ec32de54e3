/*
 * Paints a frame or a top line on a widget that ignores the mouse and the keyboard focus. TBevel
 * keeps the shape and style and copies them into the widget, whose paint handler reads that copy,
 * so a setter changes both and asks for a repaint.
 */
#include "Bevel.h"

#include <QPainter>
#include <QWidget>

namespace vcl {
namespace {

class TBevelWidget : public QWidget {
public:
    explicit TBevelWidget(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    TBevelShape Shape = TBevelShape::bsFrame;
    TBevelStyle Style = TBevelStyle::bsLowered;

protected:
    // Two lines a pixel apart, the dark one first for a lowered bevel: the
    // etched look of the desktop's group frames.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        const bool lowered = Style == TBevelStyle::bsLowered;
        const QColor first = lowered ? dark : light;
        const QColor second = lowered ? light : dark;
        const int right = width() - 1;
        const int bottom = height() - 1;
        if (Shape == TBevelShape::bsTopLine) {
            painter.setPen(first);
            painter.drawLine(0, 0, right, 0);
            painter.setPen(second);
            painter.drawLine(0, 1, right, 1);
            return;
        }
        painter.setPen(first);
        // A one-pixel pen makes drawRect cover one pixel more than the size it is given. At a
        // width of 100, right is 99: the first frame covers columns 0 to 98 and the second 1 to
        // 99, so both stay inside the widget.
        painter.drawRect(0, 0, right - 1, bottom - 1);
        painter.setPen(second);
        painter.drawRect(1, 1, right - 1, bottom - 1);
    }
};

TBevelWidget* BevelOf(const TControl& control) {
    return static_cast<TBevelWidget*>(control.Handle());
}

} // namespace

TBevel::TBevel(TWinControl& parent, std::string name, TBevelShape shape, TBevelStyle style)
    : TControl(&parent, std::move(name),
               new TBevelWidget(static_cast<QWidget*>(ParentWidget(parent)))),
      FShape(shape), FStyle(style) {
    BevelOf(*this)->Shape = shape;
    BevelOf(*this)->Style = style;
    // A new child widget lies above its siblings; without this the bevel would draw over controls
    // created before it.
    BevelOf(*this)->lower();
}

void TBevel::SetShape(TBevelShape shape) {
    FShape = shape;
    BevelOf(*this)->Shape = shape;
    BevelOf(*this)->update();
}

void TBevel::SetStyle(TBevelStyle style) {
    FStyle = style;
    BevelOf(*this)->Style = style;
    BevelOf(*this)->update();
}

} // namespace vcl
