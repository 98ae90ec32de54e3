#pragma once
// The toolkit's StatusNotifierItem (the D-Bus tray of KDE, lxqt-panel,
// xfce4-panel, and of GNOME with its AppIndicator extension) answers the
// host's Scroll call and drops it. This takes the wheel from that call,
// and answers the rest as the toolkit's item does.

#include <functional>

namespace vcl {

// What the program tells the StatusNotifierItem of one tray icon.
struct TItemRouting {
    // The host's vertical Scroll calls, read as KDE's panel sends them:
    // 120 a notch, up positive (the call itself leaves both open).
    std::function<void(int delta)> OnWheel;
    // Whether the icon has a hint now: hosts show the item's title in the
    // place of a missing one, so an icon without answers no title.
    std::function<bool()> Hinted;
    // Whether the icon has a context menu.
    bool HasMenu = false;
};

// Runs `makeIcon`, which makes one native tray icon; when the toolkit made a
// StatusNotifierItem for it, that item answers as the toolkit's own does,
// with `routing`'s differences, for as long as the icon lives.
void RouteStatusNotifierItem(const std::function<void()>& makeIcon, TItemRouting routing);

} // namespace vcl
