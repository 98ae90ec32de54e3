#pragma once
// Where a window of this program receives the key messages sent to its
// handle (KeyMessageSender, from any process on the display): each one
// becomes a call of the handler with the virtual-key code and whether the
// key went down, on the event loop, as a key typed into the window would.
// Messages for other windows are left alone. Qt stays inside.

#include <cstdint>
#include <functional>
#include <memory>

namespace keyboard {

class TKeyMessageReceiver {
public:
    using TKeyHandler = std::function<void(int key, bool down)>;

    // `window` is a window handle of this program (TForm::Handle).
    TKeyMessageReceiver(std::uint64_t window, TKeyHandler onKey);
    ~TKeyMessageReceiver();
    TKeyMessageReceiver(const TKeyMessageReceiver&) = delete;
    TKeyMessageReceiver& operator=(const TKeyMessageReceiver&) = delete;

    // False when this program's windows are not X11 windows (no GUI
    // application object, or Qt runs on Wayland): nothing is received then.
    bool IsReceiving() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace keyboard
