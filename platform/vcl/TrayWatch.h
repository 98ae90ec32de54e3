#pragma once
// Tells when a tray host appears on the desktop: an X11 tray manager taking
// its selection (the announcement every XEmbed tray sends to the root
// window), or a StatusNotifier watcher on the session bus. Event-driven.

#include <functional>
#include <memory>

namespace vcl {

class TTrayWatch {
public:
    // `onAppeared` runs on the event loop, after the toolkit has seen the
    // new host too.
    explicit TTrayWatch(std::function<void()> onAppeared);
    ~TTrayWatch();
    TTrayWatch(const TTrayWatch&) = delete;
    TTrayWatch& operator=(const TTrayWatch&) = delete;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace vcl
