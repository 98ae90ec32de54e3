#pragma once
// A call made once the event loop is back: what a mixer call or a server
// event asks for reaches its receiver from the loop, never from inside the
// call. Requests made before then are answered by one call. Qt stays inside.

#include <chrono>
#include <functional>
#include <memory>

namespace eventloop {

class TPostedCall {
public:
    explicit TPostedCall(std::function<void()> call);
    // May run from inside the call itself (its receiver closed a handle).
    ~TPostedCall();
    TPostedCall(const TPostedCall&) = delete;
    TPostedCall& operator=(const TPostedCall&) = delete;

    // Without a Qt application object nothing is ever called. Brings a
    // call asked for later forward.
    void Request();
    // Once, after `delay`, unless requested again before; replaces a
    // request not yet answered.
    void RequestAfter(std::chrono::milliseconds delay);
    void Cancel();

    struct TImpl;

private:
    std::unique_ptr<TImpl> FImpl;
};

} // namespace eventloop
