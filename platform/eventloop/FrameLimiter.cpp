/*
 * Keeps calls at least a frame apart. Request and Post either run or arm one timer; FWaiting marks
 * it armed and absorbs further requests until Run or Cancel clears it. The frame length is shared
 * by all limiters.
 */
#include "FrameLimiter.h"

namespace eventloop {
namespace {

constexpr auto SixtyHertz = std::chrono::microseconds(16667);
std::chrono::microseconds CurrentFrame = SixtyHertz;

} // namespace

std::chrono::microseconds DisplayFrame() {
    return CurrentFrame;
}

void SetDisplayFrame(std::chrono::microseconds frame) {
    if (frame.count() > 0) CurrentFrame = frame;
}

TFrameLimiter::TFrameLimiter(std::function<void()> call) : FCall(std::move(call)) {}

bool TFrameLimiter::Due() const {
    return !FWaiting && (!FRanOnce || TClock::now() - FLastRun >= CurrentFrame);
}

void TFrameLimiter::Request() {
    if (FWaiting) return;
    if (Due()) return Run();
    WaitForFrameEnd();
}

void TFrameLimiter::Post() {
    if (FWaiting) return;
    if (!Due()) return WaitForFrameEnd();
    FWaiting = true;
    FFrameEnd.Request();
}

void TFrameLimiter::WaitForFrameEnd() {
    FWaiting = true;
    const auto left = FLastRun + CurrentFrame - TClock::now();
    // Rounded up so the timer does not end inside the frame: 16.667 ms left becomes 17.
    FFrameEnd.RequestAfter(std::chrono::ceil<std::chrono::milliseconds>(left));
}

void TFrameLimiter::Ran() {
    FRanOnce = true;
    FLastRun = TClock::now();
}

void TFrameLimiter::Forget() {
    FRanOnce = false;
}

void TFrameLimiter::Flush() {
    if (FWaiting) Run();
}

void TFrameLimiter::Cancel() {
    FWaiting = false;
    FFrameEnd.Cancel();
}

void TFrameLimiter::Run() {
    // State is settled before FCall, so a request made inside it normally waits for the next frame
    // instead of recursing.
    Cancel();
    Ran();
    FCall();
}

} // namespace eventloop
