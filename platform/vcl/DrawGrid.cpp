/*
 * Shows a grid of equally sized cells, one of them selected, and lets mouse and keyboard move the
 * selection. TGridWidget receives the toolkit's events and asks its TDrawGrid for everything else:
 * painting takes a picture from DrawCell and its place from CellBounds, while clicks and keys end
 * in SelectCell. That stores the selection, asks for a repaint and then runs OnClick. The widget
 * exists before its Grid pointer is set, so each handler first checks the pointer.
 */
#include "DrawGrid.h"

#include "ApplicationErrors.h"

#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vcl {
namespace {

constexpr int GridLineWidth = 1;

gfx::TColor ColorOf(const QColor& colour) {
    return gfx::RGB(static_cast<std::uint8_t>(colour.red()),
                    static_cast<std::uint8_t>(colour.green()),
                    static_cast<std::uint8_t>(colour.blue()));
}

class TGridWidget : public QFrame {
public:
    explicit TGridWidget(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setFocusPolicy(Qt::StrongFocus);
    }
    TDrawGrid* Grid = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        if (!Grid) return;
        QPainter painter(this);
        // The grid lines are not drawn: this fill shows through the one-pixel gaps the cells
        // leave.
        painter.fillRect(contentsRect(), palette().color(QPalette::Mid));
        for (int row = 0; row < Grid->RowCount(); ++row) {
            for (int col = 0; col < Grid->ColCount(); ++col) {
                const gfx::TBitmap cell = Grid->DrawCell(col, row);
                const TBounds at = Grid->CellBounds(col, row);
                // The image borrows the bitmap's memory without copying, so cell has to live until
                // drawImage is done. The row length is given because QImage would otherwise expect
                // rows padded to four bytes; the rows must lie packed from ScanLine(0) on.
                const QImage image(reinterpret_cast<const uchar*>(cell.ScanLine(0).data()),
                                   cell.Width(), cell.Height(),
                                   cell.Width() * static_cast<int>(sizeof(gfx::TRGB)),
                                   QImage::Format_RGB888);
                painter.drawImage(at.Left, at.Top, image);
            }
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (!Grid || e->button() != Qt::LeftButton) return;
        const QPoint at = e->position().toPoint();
        const TGridCell cell = Grid->CellAt(at.x(), at.y());
        // CellAt gives -1 for a point on a grid line or outside the cells, and such a click
        // changes nothing.
        if (cell.Col >= 0) DispatchGuarded([&] { Grid->SelectCell(cell.Col, cell.Row); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!Grid) return QFrame::keyPressEvent(e);
        // Worked out on copies, so a step off the grid can be dropped: Left in column 0 gives -1
        // and the selection stays, without wrapping to another row.
        int col = Grid->Col();
        int row = Grid->Row();
        switch (e->key()) {
        case Qt::Key_Left:
            --col;
            break;
        case Qt::Key_Right:
            ++col;
            break;
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Home:
            col = 0;
            break;
        case Qt::Key_End:
            col = Grid->ColCount() - 1;
            break;
        default:
            return QFrame::keyPressEvent(e);
        }
        const bool inside =
            col >= 0 && col < Grid->ColCount() && row >= 0 && row < Grid->RowCount();
        // Home in column 0 does not run OnClick again, whereas a mouse click on the selected cell
        // does.
        const bool moved = col != Grid->Col() || row != Grid->Row();
        if (inside && moved) DispatchGuarded([&] { Grid->SelectCell(col, row); });
    }
};

TGridWidget* GridOf(const TControl& control) {
    return static_cast<TGridWidget*>(control.Handle());
}

} // namespace

TDrawGrid::TDrawGrid(TWinControl& parent, std::string name, int colCount, int rowCount)
    : TControl(&parent, std::move(name),
               new TGridWidget(static_cast<QWidget*>(ParentWidget(parent)))),
      FColCount(colCount), FRowCount(rowCount) {
    GridOf(*this)->Grid = this;
}

void TDrawGrid::SetCellSize(int width, int height) {
    FCellWidth = width;
    FCellHeight = height;
    Invalidate();
}

// A column out of range is ignored. Unlike SelectCell, this does not run OnClick, so code can move
// the selection without setting off the handler.
void TDrawGrid::SetCol(int col) {
    if (col < 0 || col >= FColCount) return;
    FCol = col;
    Invalidate();
}

void TDrawGrid::SetRow(int row) {
    if (row < 0 || row >= FRowCount) return;
    FRow = row;
    Invalidate();
}

// With cells 20 wide, column 2 starts 2 * (20 + 1) = 42 pixels from the inner left edge. Painting
// and CellAt both use this, so a click hits the cell that is seen there.
TBounds TDrawGrid::CellBounds(int col, int row) const {
    const QRect inside = GridOf(*this)->contentsRect();
    return {inside.left() + col * (FCellWidth + GridLineWidth),
            inside.top() + row * (FCellHeight + GridLineWidth), FCellWidth, FCellHeight};
}

TGridCell TDrawGrid::CellAt(int x, int y) const {
    for (int row = 0; row < FRowCount; ++row)
        for (int col = 0; col < FColCount; ++col) {
            const TBounds cell = CellBounds(col, row);
            // The far edges are excluded: with 20-pixel cells starting at 0, x = 19 is column 0, x
            // = 20 is the line and belongs to no cell, and x = 21 is column 1.
            if (x >= cell.Left && x < cell.Left + cell.Width && y >= cell.Top &&
                y < cell.Top + cell.Height)
                return {col, row, col == FCol && row == FRow};
        }
    return {-1, -1, false};
}

gfx::TBitmap TDrawGrid::DrawCell(int col, int row) const {
    const bool selected = col == FCol && row == FRow;
    const QPalette& palette = GridOf(*this)->palette();
    gfx::TBitmap picture(FCellWidth, FCellHeight,
                         ColorOf(palette.color(selected ? QPalette::Highlight : QPalette::Button)));
    // The handler gets a picture already filled with the background, highlighted for the selected
    // cell; without a handler that plain fill is the cell.
    if (OnDrawCell) OnDrawCell({col, row, selected}, picture);
    return picture;
}

void TDrawGrid::SelectCell(int col, int row) {
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return;
    // Stored before OnClick runs, so the handler already reads the new Col and Row.
    FCol = col;
    FRow = row;
    Invalidate();
    if (OnClick) OnClick();
}

void TDrawGrid::Invalidate() {
    // update() only schedules a paint, so several changes in a row cost one repaint.
    if (TGridWidget* widget = GridOf(*this)) widget->update();
}

} // namespace vcl
