#pragma once
// Turns a request to end the program from outside (SIGTERM at logout,
// SIGINT, SIGHUP) into a call on the event loop, so the program ends the
// ordinary way and writes its settings.

#include <functional>
#include <memory>

namespace vcl {

// Watches while alive; it must end before the toolkit's application does.
// The handlers are installed once per process and stay.
class TTerminationSignalWatch {
public:
    // `onRequest` runs on the event loop.
    explicit TTerminationSignalWatch(std::function<void()> onRequest);
    ~TTerminationSignalWatch();
    TTerminationSignalWatch(const TTerminationSignalWatch&) = delete;
    TTerminationSignalWatch& operator=(const TTerminationSignalWatch&) = delete;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace vcl
