/*
 * Cuts added strips into separate image and mask bitmaps of one cell each, kept in the order
 * added, so an index stays valid until the list is emptied. Drawing hands the pair to DrawMasked.
 */
#include "platform/gfx/ImageList.h"

#include "platform/gfx/Blit.h"
#include "platform/gfx/MaskedDraw.h"

#include <algorithm>

namespace gfx {

namespace {

TBitmap Cut(const TBitmap& strip, const TRect& cell) {
    TBitmap part(cell.Width(), cell.Height());
    CopyRect(part, {0, 0}, strip, cell);
    return part;
}

} // namespace

void TImageList::SetSize(int width, int height) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    // Existing cells have the old size, so they go, even when the new size is the same.
    Clear();
}

int TImageList::Add(const TBitmap& image, const TBitmap& mask) {
    // A cell width of 0 is refused here; the loop below would never advance with it.
    const bool fits = FWidth > 0 && image.Height() == FHeight && image.Width() >= FWidth;
    if (!fits || mask.Width() != image.Width() || mask.Height() != image.Height()) return -1;
    const int first = Count();
    // A strip 50 wide with cells of 16 gives three cells, at 0, 16 and 32; the last 2 columns are
    // dropped.
    for (int left = 0; left + FWidth <= image.Width(); left += FWidth) {
        const TRect cell = Bounds(left, 0, FWidth, FHeight);
        FCells.push_back({Cut(image, cell), Cut(mask, cell)});
    }
    return first;
}

int TImageList::Add(const TBitmap& image) {
    // Black in the mask lets the image through, so the cell is drawn whole.
    return Add(image, TBitmap(image.Width(), image.Height(), clBlack));
}

void TImageList::Draw(TBitmap& dest, int x, int y, int index) const {
    if (!ValidIndex(index)) return;
    const TCell& cell = FCells[static_cast<std::size_t>(index)];
    DrawMasked(dest, {x, y}, cell.Image, cell.Mask);
}

TBitmap TImageList::Image(int index) const {
    return ValidIndex(index) ? FCells[static_cast<std::size_t>(index)].Image : TBitmap();
}

TBitmap TImageList::Mask(int index) const {
    return ValidIndex(index) ? FCells[static_cast<std::size_t>(index)].Mask : TBitmap();
}

} // namespace gfx
