// The application's timers and its error handler on the event loop.

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs the event loop until `done` holds or `milliseconds` have passed.
template <typename Done> void RunEventsUntil(Done done, int milliseconds) {
    // The steady clock keeps the limit right when the system time is changed. The condition is
    // asked before each pass, so one that already holds runs no events.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        vcl::TApplication::Instance()->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(RestingTimer, TicksNeitherWhileRestingNorStopsBeingEnabled) {
    constexpr int Interval = 20;
    vcl::TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetInterval(Interval);
    timer.SetEnabled(true);
    RunEventsUntil([&] { return ticks >= 2; }, 2000);
    ASSERT_GE(ticks, 2);

    timer.Rest();
    EXPECT_TRUE(timer.Enabled());
    ticks = 0;
    // The condition never holds, so this waits the full 160 ms, in which a running timer would
    // tick about eight times.
    RunEventsUntil([] { return false; }, 8 * Interval);
    EXPECT_EQ(ticks, 0);

    timer.Wake();
    RunEventsUntil([&] { return ticks >= 2; }, 2000);
    EXPECT_GE(ticks, 2) << "woken, it ticks on at its interval";
}

} // namespace

namespace {

// The responder raises "second" while the box for "first" is still open. Dropping it also keeps
// the responder from calling itself without end. "third" comes after the box has closed and is
// shown, so the block ends with the box.
TEST(ApplicationErrors, AnErrorWhileOneIsShownIsDropped) {
    std::vector<std::string> shown;
    vcl::SetMessageResponder([&](const vcl::TMessage& message) {
        shown.push_back(message.Text);
        // The box's own event loop delivers another failing event.
        vcl::TApplication::Instance()->ShowException("second");
        return vcl::TModalResult::mrOk;
    });
    vcl::TApplication::Instance()->ShowException("first");
    vcl::TApplication::Instance()->ShowException("third");
    // The responder refers to a local vector, so it is removed before the test returns.
    vcl::SetMessageResponder({});
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "third"}));
}

} // namespace
