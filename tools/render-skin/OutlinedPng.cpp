/*
 * Turns a window bitmap or a tray icon into a 32-bit image with transparency and writes it as an
 * enlarged PNG. The window has no mask of its own, so its transparent pixels are worked out from
 * the layout's shape, while an icon brings a flag for each pixel. Both ways end in the same
 * scaling and saving step, whose result goes back to the caller.
 */
#include "OutlinedPng.h"

#include "platform/gfx/Shapes.h"
#include "window/Layout.h"

#include <QImage>
#include <QString>

namespace render {
namespace {

// Alpha 0; qRgb, used for the other pixels, sets alpha to 255.
constexpr QRgb Transparent = 0;

// Inside the window's shape: the top rectangle united with the dial's ellipse.
bool InsideOutline(int x, int y) {
    if (window::WindowTopRect.Contains(x, y)) return true;
    // The span is empty for a row the ellipse doesn't reach, so it is tested before use. Both of
    // its ends count as inside.
    const auto span = gfx::EllipseRowSpan(window::WindowEllipseBox, y);
    return span && span->Left <= x && x <= span->Right;
}

bool Save(const QImage& image, int scale, const std::string& path) {
    // The fast transformation repeats pixels without blending: at scale 3 one pixel becomes a 3 x
    // 3 block and the outline stays hard.
    return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QString::fromStdString(path), "PNG");
}

} // namespace

bool SaveWindowPng(const gfx::TBitmap& window, int scale, const std::string& path) {
    QImage image(window.Width(), window.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < window.Height(); ++y) {
        const auto row = window.ScanLine(y);
        for (int x = 0; x < window.Width(); ++x) {
            const gfx::TRGB pixel = row[static_cast<std::size_t>(x)];
            image.setPixel(x, y,
                           InsideOutline(x, y) ? qRgb(pixel.R, pixel.G, pixel.B) : Transparent);
        }
    }
    return Save(image, scale, path);
}

bool SaveIconPng(const vcl::TIconPicture& icon, int scale, const std::string& path) {
    constexpr int Size = vcl::TIconPicture::Size;
    QImage image(Size, Size, QImage::Format_ARGB32);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // One index serves both arrays: pixel (3, 2) is entry 2 * Size + 3 of Opaque, and its
            // red, green and blue start at three times that index in Rgb.
            const auto at = static_cast<std::size_t>(y * Size + x);
            const std::uint8_t* rgb = &icon.Rgb[at * 3];
            image.setPixel(x, y, icon.Opaque[at] ? qRgb(rgb[0], rgb[1], rgb[2]) : Transparent);
        }
    }
    return Save(image, scale, path);
}

} // namespace render
