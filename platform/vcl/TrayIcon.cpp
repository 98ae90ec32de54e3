#include "TrayIcon.h"

#include "ApplicationErrors.h"
#include "IconConversion.h"
#include "Menus.h"
#include "TrayWatch.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace vcl {

struct TTrayIcon::TImpl {
    // Made afresh when a tray appears: the toolkit looks for a tray only
    // when the icon is made or shown.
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

TTrayIcon::TTrayIcon() : FImpl(std::make_unique<TImpl>()) {
    MakeNativeIcon();
    FImpl->Watch = std::make_unique<TTrayWatch>([this] { TrayAppeared(); });
}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::SetIcon(const TIconPicture& icon) {
    // The same picture again is no change for the tray host.
    if (icon == FIcon) return;
    FIcon = icon;
    FImpl->Qt->setIcon(ToIcon(icon));
}

void TTrayIcon::SetHint(const std::string& hint) {
    FHint = hint;
    FImpl->Qt->setToolTip(QString::fromStdString(hint));
}

void TTrayIcon::SetPopupMenu(TPopupMenu* menu) {
    FMenu = menu;
    FImpl->Qt->setContextMenu(menu ? static_cast<QMenu*>(menu->NativeMenu()) : nullptr);
}

void TTrayIcon::SetActive(bool active) {
    FActive = active;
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
    auto fresh = std::make_unique<QSystemTrayIcon>();
    if (const QSystemTrayIcon* old = FImpl->Qt.get()) {
        fresh->setIcon(old->icon());
        fresh->setToolTip(old->toolTip());
        fresh->setContextMenu(old->contextMenu());
    }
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

} // namespace vcl
