#include "IconConversion.h"

#include "IconScale.h"

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace vcl {
namespace {

// The sizes tray hosts ask for; any other is drawn as well.
constexpr int OfferedSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Draws at the asked size instead of letting the toolkit smooth one picture.
class TPixelIconEngine : public QIconEngine {
public:
    explicit TPixelIconEngine(QImage picture) : FPicture(std::move(picture)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // Placed in device pixels, so a scaled screen centres as an unscaled one does.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QRect device(QPoint(static_cast<int>(std::lround(rect.x() * ratio)),
                                  static_cast<int>(std::lround(rect.y() * ratio))),
                           QSize(static_cast<int>(std::lround(rect.width() * ratio)),
                                 static_cast<int>(std::lround(rect.height() * ratio))));
        const int side = std::min(device.width(), device.height());
        QImage image = PixelScaled(FPicture, side);
        image.setDevicePixelRatio(ratio);
        const QPointF corner(device.x() + (device.width() - side) / 2,
                             device.y() + (device.height() - side) / 2);
        painter->drawImage(corner / ratio, image);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(PixelScaled(FPicture, std::min(size.width(), size.height())));
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pixmap = this->pixmap(size * scale, mode, state);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int size : OfferedSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine* clone() const override { return new TPixelIconEngine(FPicture); }

private:
    QImage FPicture;
};

} // namespace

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

QImage PixelScaled(const QImage& picture, int size) {
    QImage icon(std::max(size, 1), std::max(size, 1), QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const TIconPlacement place = PlaceIcon(icon.width(), picture.width());
    const QImage blocks =
        picture.scaled(picture.size() * place.Scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&icon);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(place.Offset, place.Offset, blocks);
    return icon;
}

QIcon ToIcon(const TIconPicture& icon) {
    return QIcon(new TPixelIconEngine(ToImage(icon)));
}

} // namespace vcl
