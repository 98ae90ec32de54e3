#pragma once
// A top-level window whose every pixel comes from the program's own picture
// buffer: no border, an optional shape and stay-on-top style, pointer and
// key events forwarded to the form's handlers.

#include "Accessible.h"
#include "Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vcl {

class TPopupMenu;

// What a paint handler draws on: a copy of the buffer's pixels.
class TPaintCanvas {
public:
    virtual ~TPaintCanvas() = default;
    // Copies `rect` of `source` to the same place in the window.
    virtual void CopyRect(TRect rect, const TPixelView& source) = 0;
};

class TForm {
public:
    TForm();
    ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void SetCaption(const std::string& caption);
    void SetBounds(int left, int top, int width, int height);
    void SetClientSize(int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetRegion(const TRegion& region);
    void SetStayOnTop(bool stayOnTop);
    bool StayOnTop() const { return FStayOnTop; }

    bool Visible() const;
    void Show();
    void Hide();
    void BringToFront();
    // Minimizes the window to its taskbar entry (iconify), for desktops
    // without a tray. It raises no application OnMinimize: that event is
    // the user's or the window manager's minimize.
    void Minimize();
    bool Minimized() const;
    // Asks OnCloseQuery; when allowed, the window closes and OnClose runs.
    void Close();

    // Paints at once through OnPaint: the whole window, or one rectangle.
    void Repaint();
    void RepaintRect(TRect rect);

    // The window's hint and the prompt to take a changed hint up: the
    // application's hint follows it, and the tooltip while hints are on.
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint) { FHint = hint; }
    void HintMouseMessage();

    // The right button opens this menu.
    void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }
    // Hands the move to the window manager; follows the pointer itself
    // where the window manager offers none.
    // Starts once the pointer moves with the left button held, so a quick
    // click leaves the window where it is.
    void StartSystemMove();

    // The window's system handle (an X window id under X11).
    std::uint64_t Handle();

    std::function<void(TRect rect, TPaintCanvas& canvas)> OnPaint;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(TShiftState, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseUp;
    // Wheel turns over the window, in eighths of a degree (120 a notch; a
    // smooth-scrolling device sends less at a time); up is positive.
    std::function<void(int delta, int x, int y)> OnMouseWheel;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;
    // A virtual-key code; the handler may set it to 0 to swallow the key.
    std::function<void(int& key, TShiftState)> OnKeyDown;
    std::function<void(int& key, TShiftState)> OnKeyUp;
    // Raised when the window comes back from its taskbar entry after it
    // was minimized (by Minimize or by the user).
    std::function<void()> OnRestore;
    std::function<bool()> OnCloseQuery;
    std::function<void()> OnClose;

    // Delivered key messages (from the keyboard hook) enter here as typed keys.
    void DeliverKey(int key, bool down);

    // The controls an assistive tool sees on the form's picture.
    void SetAccessibleContent(TAccessibleContent content) {
        FAccessibleContent = std::move(content);
    }
    const TAccessibleContent& AccessibleContent() const { return FAccessibleContent; }
    // Tells listening tools that an element changed; nothing while none listens.
    void AccessibleChanged(int index, TAccessibleChange change);

private:
    friend class TFormWidget;
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    std::string FHint;
    TPopupMenu* FPopupMenu = nullptr;
    bool FStayOnTop = false;
    TAccessibleContent FAccessibleContent;
};

} // namespace vcl
