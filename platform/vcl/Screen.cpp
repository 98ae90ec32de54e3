/*
 * Asks QGuiApplication afresh on each call and keeps nothing, so a changed screen or setting shows
 * at the next call.
 */
#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

namespace vcl {
namespace {

TRect ToRect(QRect rect) {
    // Right and bottom lie one past the last pixel. QRect::right() would be one less: left 0 and
    // width 1920 give 1920 here, not 1919.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

} // namespace

TRect ScreenRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ToRect(screen->geometry()) : TRect{};
}

std::optional<TRect> WorkAreaRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect area = screen->availableGeometry();
    if (area.isEmpty()) return std::nullopt;
    return ToRect(area);
}

bool LeftButtonIsDown() {
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

int DesktopDoubleClickInterval() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

} // namespace vcl
