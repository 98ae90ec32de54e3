/*
 * Copies a bitmap pixel by pixel into a 24-bit Qt image, enlarges it by a whole factor and writes
 * it as a PNG.
 */
#include "PngFile.h"

#include <QImage>
#include <QString>

namespace render {

bool SavePng(const gfx::TBitmap& bitmap, int scale, const std::string& path) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB888);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const gfx::TRGB pixel = row[static_cast<std::size_t>(x)];
            image.setPixel(x, y, qRgb(pixel.R, pixel.G, pixel.B));
        }
    }
    // The fast transformation repeats pixels instead of blending them, which keeps the edges
    // sharp.
    return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QString::fromStdString(path), "PNG");
}

} // namespace render
