#pragma once
// A grid of equal cells that the form draws itself: each cell comes as a
// picture already filled with the face colour (the selection colour for
// the selected cell), for OnDrawCell to draw into. A click selects the cell
// under the pointer, the arrow keys move the selection; both raise OnClick.

#include "Control.h"

#include "platform/gfx/Bitmap.h"

#include <functional>
#include <string>

namespace vcl {

struct TGridCell {
    int Col = 0;
    int Row = 0;
    bool Selected = false;
};

class TDrawGrid : public TControl {
public:
    TDrawGrid(TWinControl& parent, std::string name, int colCount, int rowCount);

    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    // Cell sizes in pixels, without the grid line between cells.
    void SetCellSize(int width, int height);
    int CellWidth() const { return FCellWidth; }
    int CellHeight() const { return FCellHeight; }

    // The selected cell; a place outside the grid changes nothing. Setting
    // it raises nothing.
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    void SetCol(int col);
    void SetRow(int row);

    // The cell at a point of the control, or none (-1, -1).
    TGridCell CellAt(int x, int y) const;
    // Where a cell lies in the control (its picture's top-left corner).
    TBounds CellBounds(int col, int row) const;

    std::function<void(const TGridCell& cell, gfx::TBitmap& picture)> OnDrawCell;
    std::function<void()> OnClick;

    // The picture of one cell as the grid shows it.
    gfx::TBitmap DrawCell(int col, int row) const;
    // Selects the cell and raises OnClick, as the user's choice.
    void SelectCell(int col, int row);
    void Invalidate();

private:
    int FColCount;
    int FRowCount;
    int FCellWidth = 24;
    int FCellHeight = 24;
    int FCol = 0;
    int FRow = 0;
};

} // namespace vcl
