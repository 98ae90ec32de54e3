#pragma once
// libpulse's main-loop interface on the Qt event loop: its sockets are
// watched with socket notifiers, its timers are single-shot timers that run
// only when the library asks, and its deferred calls run once the loop is
// back. No thread. A mixer call that needs an answer from the server waits
// in RunUntil, which serves the library's events alone, so that no other
// event of the program is handled inside a mixer call. libpulse and Qt stay
// inside the implementation.

#include <chrono>
#include <functional>
#include <memory>

namespace mm::pulse {

// libpulse's main-loop interface, opaque here so that its type stays inside.
struct TPulseMainloopApi;

class TPulseMainloop {
public:
    TPulseMainloop();
    ~TPulseMainloop();
    TPulseMainloop(const TPulseMainloop&) = delete;
    TPulseMainloop& operator=(const TPulseMainloop&) = delete;

    TPulseMainloopApi* Api();

    // Serves the library's events until `done` answers true or `timeout`
    // has passed. Answers done().
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Serves what has already arrived, without waiting.
    void Pump();

    struct TImpl;

private:
    std::unique_ptr<TImpl> FImpl;
};

} // namespace mm::pulse
