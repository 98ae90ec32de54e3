#pragma once
// An icon in the desktop's notification area with a hint, a picture, an
// optional context menu, and click, double-click and wheel events.

#include "Types.h"

#include <functional>
#include <memory>
#include <string>

namespace vcl {

class TPopupMenu;

class TTrayIcon {
public:
    TTrayIcon();
    ~TTrayIcon();
    TTrayIcon(const TTrayIcon&) = delete;
    TTrayIcon& operator=(const TTrayIcon&) = delete;

    void SetIcon(const TIconPicture& icon);
    const TIconPicture& Icon() const { return FIcon; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint);
    // With a menu, the right button opens it; without, it raises OnClick.
    void SetPopupMenu(TPopupMenu* menu);
    bool Active() const { return FActive; }
    void SetActive(bool active);

    // Whether the desktop has a tray to show icons in now. Without one an
    // active icon waits, and docks when a tray appears.
    static bool TrayAvailable();
    // Raised when a tray appears later (or its host restarts), once an
    // icon that has been shown has docked in it. Nothing of the toolkit's
    // tray is made before an icon is first shown.
    std::function<void()> OnTrayAvailable;

    // Button and the pointer's screen position.
    std::function<void(TMouseButton button, int x, int y)> OnClick;
    std::function<void()> OnDblClick;
    // The wheel over the icon, in eighths of a degree (120 a notch); up is
    // positive.
    std::function<void(int delta)> OnWheel;

    // Raise the events as the tray host would.
    void Click(TMouseButton button, int x, int y);
    void DblClick();
    void Wheel(int delta);

private:
    void TrayAppeared();
    // A new native icon with the old one's picture, hint and menu.
    void MakeNativeIcon();

    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    TIconPicture FIcon;
    std::string FHint;
    bool FActive = false;
    TPopupMenu* FMenu = nullptr;
};

} // namespace vcl
