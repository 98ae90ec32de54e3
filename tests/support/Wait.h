#pragma once
// Polling for what another process does on its own time.

#include <chrono>
#include <thread>

namespace support {

constexpr auto DefaultPoll = std::chrono::milliseconds(10);

// Asks `condition` until it holds or `timeout` has passed; answers its
// last answer.
template <typename TCondition>
bool WaitUntil(TCondition condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds poll = DefaultPoll) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(poll);
    }
    return true;
}

} // namespace support
