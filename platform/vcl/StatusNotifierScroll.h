#pragma once
// The toolkit's StatusNotifierItem (the D-Bus tray of KDE, and of GNOME
// with its AppIndicator extension) answers the host's Scroll call and
// drops it. This takes the wheel from that call.

#include <functional>

namespace vcl {

// Runs `makeIcon`, which makes one native tray icon; when the toolkit made a
// StatusNotifierItem for it, the host's vertical Scroll calls on that item
// reach `onWheel` for as long as the icon lives, read as KDE's panel sends
// them: 120 a notch, up positive (the call itself leaves both open).
// Everything else the host asks still reaches the toolkit's item.
void RouteStatusNotifierScroll(const std::function<void()>& makeIcon,
                               std::function<void(int delta)> onWheel);

} // namespace vcl
