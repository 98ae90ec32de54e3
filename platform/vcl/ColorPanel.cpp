/*
 * Shows a colour as a widget's background and lets it be dragged from one panel to another. A drag
 * carries the source's number as text, and the receiving widget looks the number up in a map of
 * live panels shared by the process. The target's DragDrop then takes the colour and runs the
 * handler. The constructor enters a panel in the map and the destructor removes it.
 */
#include "ColorPanel.h"

#include "ApplicationErrors.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QMimeData>
#include <QMouseEvent>

#include <map>

namespace vcl {
namespace {

std::map<int, TColorPanel*>& LivePanels() {
    static std::map<int, TColorPanel*> panels;
    return panels;
}

// Numbers count up from 1 and are not handed back when a panel goes, so a late drop cannot be
// taken for one from a newer panel.
int NextDragId() {
    static int next = 0;
    return ++next;
}

constexpr int PanelFrameWidth = 2;

class TColorPanelWidget : public QFrame {
public:
    TColorPanelWidget(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(PanelFrameWidth);
        // Without this the widget would not paint the palette's Window colour, which is how
        // SetColor shows the colour.
        setAutoFillBackground(true);
        setAcceptDrops(true);
    }
    TColorPanel* Panel = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) FPressedAt = e->position().toPoint();
        FPressed = e->button() == Qt::LeftButton;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!FPressed || !Panel) return;
        const QPoint moved = e->position().toPoint() - FPressedAt;
        // The distance is the sum of both axes: with a start distance of 10, a move by (4, 5) is
        // still a click and one by (6, 5) starts a drag.
        if (moved.manhattanLength() < QApplication::startDragDistance()) return;
        // Cleared before exec, which does not return until the drag ends, so that a later move
        // starts no second drag and a release is not counted as a click.
        FPressed = false;
        auto* data = new QMimeData;
        data->setData(ColorPanelDragFormat, QByteArray::number(Panel->DragId()));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool click =
            FPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        FPressed = false;
        if (click && Panel && Panel->OnClick) DispatchGuarded(Panel->OnClick);
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        TColorPanel* source = SourceOf(e->mimeData());
        const bool accepted = source && Panel && (!Panel->OnDragOver || Panel->OnDragOver(*source));
        if (accepted) e->acceptProposedAction();
    }
    // Arrives after dragEnterEvent accepted the drag, so OnDragOver is not asked again for each
    // move.
    void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent* e) override {
        TColorPanel* source = SourceOf(e->mimeData());
        if (!source || !Panel) return;
        // Stays false when a handler throws, so the drop is then not accepted.
        bool taken = false;
        DispatchGuarded([&] { taken = Panel->DragDrop(*source); });
        if (taken) e->acceptProposedAction();
    }

private:
    static TColorPanel* SourceOf(const QMimeData* data) {
        if (!data || !data->hasFormat(ColorPanelDragFormat)) return nullptr;
        bool number = false;
        const int id = data->data(ColorPanelDragFormat).toInt(&number);
        // The flag tells a failed conversion from a real number, as toInt returns 0 for unreadable
        // text.
        return number ? TColorPanel::FromDragId(id) : nullptr;
    }

    QPoint FPressedAt;
    bool FPressed = false;
};

TColorPanelWidget* PanelOf(const TControl& control) {
    return static_cast<TColorPanelWidget*>(control.Handle());
}

} // namespace

TColorPanel::TColorPanel(TWinControl& parent, std::string name)
    : TControl(&parent, std::move(name),
               new TColorPanelWidget(static_cast<QWidget*>(ParentWidget(parent)))),
      FDragId(NextDragId()) {
    PanelOf(*this)->Panel = this;
    LivePanels()[FDragId] = this;
    SetColor(FColor);
}

TColorPanel::~TColorPanel() {
    LivePanels().erase(FDragId);
    // The base destructor deletes the widget later; until then its event handlers find a null
    // Panel and do nothing. The widget may already be gone, hence the test.
    if (TColorPanelWidget* widget = PanelOf(*this)) widget->Panel = nullptr;
}

void TColorPanel::SetColor(gfx::TColor colour) {
    FColor = colour;
    TColorPanelWidget* widget = PanelOf(*this);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(gfx::GetRValue(colour), gfx::GetGValue(colour),
                                              gfx::GetBValue(colour)));
    widget->setPalette(palette);
}

bool TColorPanel::DragDrop(TColorPanel& source) {
    // Asked here too, since code can call DragDrop without a drag. A refusal leaves the colour
    // unchanged.
    if (OnDragOver && !OnDragOver(source)) return false;
    SetColor(source.Color());
    if (OnDragDrop) OnDragDrop(source);
    return true;
}

TColorPanel* TColorPanel::FromDragId(int id) {
    const auto found = LivePanels().find(id);
    return found == LivePanels().end() ? nullptr : found->second;
}

} // namespace vcl
