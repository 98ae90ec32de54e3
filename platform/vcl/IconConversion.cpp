/*
 * Turns a picture into ARGB words, enlarges it by whole factors and writes it as PNG. The steps
 * share TArgbPicture, so the result of ToArgb can go to PixelScaled or straight to SavePng.
 */
#include "IconConversion.h"

#include "IconScale.h"

#include <QImage>
#include <QString>

#include <algorithm>

namespace vcl {

TArgbPicture ToArgb(const TIconPicture& icon) {
    constexpr int Size = TIconPicture::Size;
    TArgbPicture picture{Size, Size, std::vector<std::uint32_t>(Size * Size, ArgbTransparent)};
    for (std::size_t index = 0; index < picture.Pixels.size(); ++index) {
        // A pixel past the end of the mask or of the colours stays transparent. Pixel 255, the
        // last, needs colour bytes 765 to 767.
        const bool opaque = index < icon.Opaque.size() && icon.Opaque[index];
        const std::size_t rgb = index * 3;
        if (opaque && rgb + 2 < icon.Rgb.size())
            picture.Pixels[index] = Opaque(icon.Rgb[rgb], icon.Rgb[rgb + 1], icon.Rgb[rgb + 2]);
    }
    return picture;
}

TArgbPicture PixelScaled(const TArgbPicture& picture, int size) {
    const int side = std::max(size, 1);
    TArgbPicture icon{
        side, side,
        std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side, ArgbTransparent)};
    // Side 22 and width 16 give scale 1 and offset 3; side 48 gives scale 3 and offset 0. Side 8
    // gives offset -4, so the picture's middle 8 pixels show.
    const TIconPlacement place = PlaceIcon(side, picture.Width);
    for (int y = 0; y < side; ++y) {
        const int py = (y - place.Offset) / place.Scale;
        // Division rounds toward zero, so y itself is tested too: with scale 3 and offset 5, rows
        // 3 and 4 would also give py 0.
        if (y < place.Offset || py >= picture.Height) continue;
        for (int x = 0; x < side; ++x) {
            const int px = (x - place.Offset) / place.Scale;
            if (x < place.Offset || px >= picture.Width) continue;
            icon.Pixels[static_cast<std::size_t>(y) * side + x] = picture.Pixel(px, py);
        }
    }
    return icon;
}

bool SavePng(const TArgbPicture& picture, const std::string& path) {
    // ARGB32 holds each pixel as one native 0xAARRGGBB word, as we do.
    const QImage image(reinterpret_cast<const uchar*>(picture.Pixels.data()), picture.Width,
                       picture.Height, QImage::Format_ARGB32);
    return image.save(QString::fromStdString(path), "PNG");
}

} // namespace vcl
