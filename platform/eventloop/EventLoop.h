#pragma once
// The event loop that carries the mixer back ends' and the keyboard's
// notifications, for programs without an application object of their own:
// the integration tests and the benchmarks. Qt stays inside.

#include <chrono>
#include <functional>

namespace eventloop {

class TEventLoop {
public:
    // Creates the Qt application object when there is none yet; it then
    // lives until the program ends, as the handles' watchers need it.
    TEventLoop();

    // Handles events until `done` answers true or `timeout` has passed,
    // sleeping while there are none. Answers done().
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Handles events for `duration`.
    void RunFor(std::chrono::milliseconds duration);
};

} // namespace eventloop
