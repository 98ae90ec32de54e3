#include "TrayIcon.h"

#include "ApplicationErrors.h"
#include "IconConversion.h"
#include "Menus.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

namespace vcl {

struct TTrayIcon::TImpl {
    QSystemTrayIcon Qt;
};

TTrayIcon::TTrayIcon() : FImpl(std::make_unique<TImpl>()) {
    QObject::connect(&FImpl->Qt, &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         const QPoint at = QCursor::pos();
                         switch (reason) {
                         case QSystemTrayIcon::Trigger:
                             Click(TMouseButton::mbLeft, at.x(), at.y());
                             break;
                         case QSystemTrayIcon::MiddleClick:
                             Click(TMouseButton::mbMiddle, at.x(), at.y());
                             break;
                         case QSystemTrayIcon::Context:
                             // With a menu the toolkit opens it itself.
                             if (!FMenu) Click(TMouseButton::mbRight, at.x(), at.y());
                             break;
                         case QSystemTrayIcon::DoubleClick:
                             DblClick();
                             break;
                         case QSystemTrayIcon::Unknown:
                             break;
                         }
                     });
}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::SetIcon(const TIconPicture& icon) {
    // The same picture again is no change for the tray host.
    if (icon == FIcon) return;
    FIcon = icon;
    FImpl->Qt.setIcon(ToIcon(icon));
}

void TTrayIcon::SetHint(const std::string& hint) {
    FHint = hint;
    FImpl->Qt.setToolTip(QString::fromStdString(hint));
}

void TTrayIcon::SetPopupMenu(TPopupMenu* menu) {
    FMenu = menu;
    FImpl->Qt.setContextMenu(menu ? static_cast<QMenu*>(menu->NativeMenu()) : nullptr);
}

void TTrayIcon::SetActive(bool active) {
    FActive = active;
    FImpl->Qt.setVisible(active);
}

void TTrayIcon::Click(TMouseButton button, int x, int y) {
    if (OnClick) DispatchGuarded([&] { OnClick(button, x, y); });
}

void TTrayIcon::DblClick() {
    if (OnDblClick) DispatchGuarded(OnDblClick);
}

} // namespace vcl
