#pragma once
// At most one call per display frame, however often it is asked for: a
// request a frame or more after the last call runs at once (an outside
// change after a quiet spell shows without waiting), a request within
// the frame runs once when that frame ends, with whatever came in
// between. Nothing is armed while nothing is asked for.

#include "PostedCall.h"

#include <chrono>
#include <functional>

namespace eventloop {

// The display's frame; the application sets it from the screen's refresh
// rate once the toolkit has started. 60 Hz until then.
std::chrono::microseconds DisplayFrame();
void SetDisplayFrame(std::chrono::microseconds frame);

class TFrameLimiter {
public:
    explicit TFrameLimiter(std::function<void()> call);
    TFrameLimiter(const TFrameLimiter&) = delete;
    TFrameLimiter& operator=(const TFrameLimiter&) = delete;

    // Runs the call now when it is due, else once at the frame's end.
    void Request();
    // The same, but a call due now runs once the loop is back, so that what
    // one event asks for several times is done once after it.
    void Post();
    // A frame has passed since the last call, and none waits.
    bool Due() const;
    // The caller did the call's work itself just now.
    void Ran();
    // The next request is due at once, as after a quiet spell.
    void Forget();
    // A call waiting for the frame's end runs now.
    void Flush();
    // A call waiting for the frame's end does not run.
    void Cancel();
    bool Waiting() const { return FWaiting; }

private:
    using TClock = std::chrono::steady_clock;
    void Run();
    void WaitForFrameEnd();

    std::function<void()> FCall;
    TClock::time_point FLastRun{};
    bool FRanOnce = false;
    bool FWaiting = false;
    TPostedCall FFrameEnd{[this] { Run(); }};
};

} // namespace eventloop
