#pragma once
// A list of equal-size pictures, each with its mask, drawn by index. The list
// keeps its own copies, so later changes to the added pictures do not reach it.

#include "platform/gfx/Bitmap.h"

#include <vector>

namespace gfx {

class TImageList {
public:
    TImageList() = default;
    TImageList(int width, int height) { SetSize(width, height); }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FCells.size()); }

    // A new cell size empties the list.
    void SetSize(int width, int height);
    void Clear() { FCells.clear(); }

    // Adds a strip: one cell for each whole cell width across `image`, each
    // with the matching part of `mask`. Returns the index of the first cell,
    // or -1 (adding nothing) when the image is not one cell high, is narrower
    // than a cell, or the mask differs from it in size.
    int Add(const TBitmap& image, const TBitmap& mask);
    // Cells without a mask are drawn whole.
    int Add(const TBitmap& image);

    // Draws cell `index` through its mask with its top left at (x, y); an
    // index outside the list draws nothing.
    void Draw(TBitmap& dest, int x, int y, int index) const;

    // Copies of one cell, empty for an index outside the list.
    TBitmap Image(int index) const;
    TBitmap Mask(int index) const;

private:
    struct TCell {
        TBitmap Image;
        TBitmap Mask;
    };

    bool ValidIndex(int index) const { return index >= 0 && index < Count(); }

    int FWidth = 0;
    int FHeight = 0;
    std::vector<TCell> FCells;
};

} // namespace gfx
