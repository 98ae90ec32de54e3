/*
 * Copies part of the picture buffer to the canvas, passing raw bytes whose rows must follow each
 * other without padding.
 */
#include "FormEvents.h"

namespace window {

void PaintBuffer(const gfx::TBitmap& buffer, vcl::TRect rect, vcl::TPaintCanvas& canvas) {
    const auto* bits = reinterpret_cast<const std::uint8_t*>(buffer.ScanLine(0).data());
    canvas.CopyRect(rect, {bits, buffer.Width(), buffer.Height(),
                           buffer.Width() * static_cast<int>(sizeof(gfx::TRGB))});
}

} // namespace window
