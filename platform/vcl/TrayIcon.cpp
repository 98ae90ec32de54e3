#include "TrayIcon.h"

#include "ApplicationErrors.h"
#include "IconConversion.h"
#include "IconScale.h"
#include "Menus.h"
#include "StatusNotifierItem.h"
#include "TrayWatch.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

QImage ToQImage(const TArgbPicture& picture) {
    // ARGB32 holds each pixel as one native 0xAARRGGBB word, as we do.
    return QImage(reinterpret_cast<const uchar*>(picture.Pixels.data()), picture.Width,
                  picture.Height, QImage::Format_ARGB32)
        .copy();
}

// Draws at the asked size instead of letting the toolkit smooth one picture.
class TPixelIconEngine : public QIconEngine {
public:
    explicit TPixelIconEngine(TArgbPicture picture) : FPicture(std::move(picture)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // Placed in device pixels, so a scaled screen centres as an unscaled one does.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QRect device(QPoint(static_cast<int>(std::lround(rect.x() * ratio)),
                                  static_cast<int>(std::lround(rect.y() * ratio))),
                           QSize(static_cast<int>(std::lround(rect.width() * ratio)),
                                 static_cast<int>(std::lround(rect.height() * ratio))));
        const int side = std::min(device.width(), device.height());
        QImage image = ToQImage(PixelScaled(FPicture, side));
        image.setDevicePixelRatio(ratio);
        const QPointF corner(device.x() + (device.width() - side) / 2,
                             device.y() + (device.height() - side) / 2);
        painter->drawImage(corner / ratio, image);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(
            ToQImage(PixelScaled(FPicture, std::min(size.width(), size.height()))));
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pixmap = this->pixmap(size * scale, mode, state);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int size : OfferedIconSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine* clone() const override { return new TPixelIconEngine(FPicture); }

private:
    TArgbPicture FPicture;
};

QIcon ToIcon(const TIconPicture& icon) {
    return QIcon(new TPixelIconEngine(ToArgb(icon)));
}

// The toolkit's icon on an XEmbed tray hands the wheel turned over its
// icon window (buttons 4 and 5) on to the tray icon object, which raises
// no signal for it: a filter on that object takes it.
class TWheelFilter : public QObject {
public:
    explicit TWheelFilter(TTrayIcon& icon) : FIcon(icon) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0) FIcon.Wheel(delta);
        event->accept();
        return true;
    }

private:
    TTrayIcon& FIcon;
};

// The toolkit's XEmbed icon window reports only the left button's double
// click; a quick second middle click would be lost in between. It comes
// through as a second press.
class TMiddleDoubleClickFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick || !watched->isWidgetType() ||
            !watched->inherits(TrayWindowClass))
            return QObject::eventFilter(watched, event);
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() != Qt::MiddleButton) return QObject::eventFilter(watched, event);
        QMouseEvent press(QEvent::MouseButtonPress, click->position(), click->globalPosition(),
                          click->button(), click->buttons(), click->modifiers());
        QCoreApplication::sendEvent(watched, &press);
        return true;
    }

private:
    static constexpr const char* TrayWindowClass = "QSystemTrayIconSys";
};

void FilterMiddleDoubleClicks() {
    // Goes with its application; a later application gets one of its own.
    static QPointer<TMiddleDoubleClickFilter> filter;
    if (filter || !QCoreApplication::instance()) return;
    filter = new TMiddleDoubleClickFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace

struct TTrayIcon::TImpl {
    explicit TImpl(TTrayIcon& icon) : Wheel(icon) {}
    TWheelFilter Wheel;
    // Made when the icon is first shown, and afresh when a tray appears:
    // the toolkit looks for a tray only when the icon is made or shown,
    // and the first look waits for the session bus.
    std::unique_ptr<QSystemTrayIcon> Qt;
    std::unique_ptr<TTrayWatch> Watch;
};

namespace {

void Forward(TTrayIcon& icon, bool hasMenu, QSystemTrayIcon::ActivationReason reason) {
    const QPoint at = QCursor::pos();
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        icon.Click(TMouseButton::mbLeft, at.x(), at.y());
        break;
    case QSystemTrayIcon::MiddleClick:
        icon.Click(TMouseButton::mbMiddle, at.x(), at.y());
        break;
    case QSystemTrayIcon::Context:
        // With a menu the toolkit opens it itself.
        if (!hasMenu) icon.Click(TMouseButton::mbRight, at.x(), at.y());
        break;
    case QSystemTrayIcon::DoubleClick:
        icon.DblClick();
        break;
    case QSystemTrayIcon::Unknown:
        break;
    }
}

} // namespace

TTrayIcon::TTrayIcon() : FImpl(std::make_unique<TImpl>(*this)) {
    FilterMiddleDoubleClicks();
}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::SetIcon(const TIconPicture& icon) {
    // The same picture again is no change for the tray host.
    if (icon == FIcon) return;
    FIcon = icon;
    if (FImpl->Qt) FImpl->Qt->setIcon(ToIcon(icon));
}

void TTrayIcon::SetHint(const std::string& hint) {
    FHint = hint;
    if (FImpl->Qt) FImpl->Qt->setToolTip(QString::fromStdString(hint));
}

void TTrayIcon::SetPopupMenu(TPopupMenu* menu) {
    // Whether there is a menu at all is told to a D-Bus tray when the
    // native icon is made.
    const bool remake = (menu != nullptr) != (FMenu != nullptr);
    FMenu = menu;
    if (!FImpl->Qt) return;
    if (remake) {
        FImpl->Qt->setVisible(false);
        MakeNativeIcon();
        FImpl->Qt->setVisible(FActive);
    }
    FImpl->Qt->setContextMenu(menu ? static_cast<QMenu*>(menu->NativeMenu()) : nullptr);
}

void TTrayIcon::SetActive(bool active) {
    FActive = active;
    if (!FImpl->Qt) {
        if (!active) return;
        MakeNativeIcon();
        FImpl->Watch = std::make_unique<TTrayWatch>([this] { TrayAppeared(); });
    }
    FImpl->Qt->setVisible(active);
}

bool TTrayIcon::TrayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TTrayIcon::TrayAppeared() {
    if (!TrayAvailable()) return;
    if (FActive) {
        // A fresh icon docks in the new tray; the old one may never have found one.
        FImpl->Qt->setVisible(false);
        MakeNativeIcon();
        FImpl->Qt->setVisible(true);
    }
    if (OnTrayAvailable) DispatchGuarded(OnTrayAvailable);
}

void TTrayIcon::MakeNativeIcon() {
    std::unique_ptr<QSystemTrayIcon> fresh;
    RouteStatusNotifierItem(
        [&] { fresh = std::make_unique<QSystemTrayIcon>(); },
        {[this](int delta) { Wheel(delta); }, [this] { return !FHint.empty(); }, FMenu != nullptr});
    if (FIcon != TIconPicture{}) fresh->setIcon(ToIcon(FIcon));
    fresh->setToolTip(QString::fromStdString(FHint));
    if (FMenu) fresh->setContextMenu(static_cast<QMenu*>(FMenu->NativeMenu()));
    fresh->installEventFilter(&FImpl->Wheel);
    QObject::connect(fresh.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         Forward(*this, FMenu != nullptr, reason);
                     });
    FImpl->Qt = std::move(fresh);
}

void TTrayIcon::Click(TMouseButton button, int x, int y) {
    if (OnClick) DispatchGuarded([&] { OnClick(button, x, y); });
}

void TTrayIcon::DblClick() {
    if (OnDblClick) DispatchGuarded(OnDblClick);
}

void TTrayIcon::Wheel(int delta) {
    if (OnWheel) DispatchGuarded([&] { OnWheel(delta); });
}

} // namespace vcl
