#include "IconConversion.h"

#include <QIcon>
#include <QImage>

#include <QPixmap>

namespace vcl {

QImage ToImage(const TIconPicture& icon) {
    constexpr int Size = TIconPicture::Size;
    QImage image(Size, Size, QImage::Format_ARGB32);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const std::size_t index = static_cast<std::size_t>(y * Size + x);
            const bool opaque = index < icon.Opaque.size() && icon.Opaque[index];
            const std::size_t rgb = index * 3;
            if (!opaque || rgb + 2 >= icon.Rgb.size()) {
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            image.setPixel(x, y, qRgb(icon.Rgb[rgb], icon.Rgb[rgb + 1], icon.Rgb[rgb + 2]));
        }
    }
    return image;
}

QIcon ToIcon(const TIconPicture& icon) {
    return QIcon(QPixmap::fromImage(ToImage(icon)));
}

} // namespace vcl
