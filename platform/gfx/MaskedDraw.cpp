#include "platform/gfx/MaskedDraw.h"

#include "platform/gfx/Clip.h"

namespace gfx {

namespace {

constexpr TRGB Transparent = ToRGB(clWhite);

} // namespace

void DrawMasked(TBitmap& dest, TPoint at, const TBitmap& image, const TBitmap& mask,
                const TRect& source) {
    const TRect covered = Intersect(image.BoundsRect(), mask.BoundsRect());
    const auto transfer = ClipTransfer(dest.BoundsRect(), at, covered, source);
    if (!transfer) return;
    const TRect& from = transfer->Source;
    for (int row = 0; row < from.Height(); ++row) {
        const auto in = image.ScanLine(from.Top + row).subspan(from.Left, from.Width());
        const auto gate = mask.ScanLine(from.Top + row).subspan(from.Left, from.Width());
        const auto out = dest.ScanLine(transfer->At.Y + row).subspan(transfer->At.X);
        for (std::size_t x = 0; x < in.size(); ++x)
            if (gate[x] != Transparent) out[x] = in[x];
    }
}

void DrawMasked(TBitmap& dest, TPoint at, const TBitmap& image, const TBitmap& mask) {
    DrawMasked(dest, at, image, mask, image.BoundsRect());
}

} // namespace gfx
