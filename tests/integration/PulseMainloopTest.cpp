// The library's time events on the adapter over the Qt loop: each fires
// once, not before its time, however many share the one timer; one
// restarted or freed, also from inside a callback, fires as last asked or
// never, and its destroy callback runs.

#include "platform/mmsystem/pulse/PulseMainloop.h"
#include "platform/eventloop/EventLoop.h"

#include <gtest/gtest.h>
#include <pulse/mainloop-api.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace integration {
namespace {

using namespace std::chrono_literals;

constexpr auto Settle = 150ms;

class PulseMainloopTimes : public ::testing::Test {
protected:
    pa_mainloop_api* Api() { return reinterpret_cast<pa_mainloop_api*>(Loop.Api()); }

    using TClock = std::chrono::steady_clock;

    struct TTimer {
        PulseMainloopTimes* Test;
        std::string Name;
        TClock::time_point Due;
        pa_time_event* Event = nullptr;
        int RestartsLeft = 0;
        bool FreeWhenFired = false;
    };

    // Due `after` from now; what fires is noted in `Fired` by name.
    TTimer& Add(std::string name, std::chrono::milliseconds after) {
        Timers.push_back(
            std::make_unique<TTimer>(TTimer{this, std::move(name), TClock::now() + after}));
        TTimer& timer = *Timers.back();
        const timeval when = In(after);
        timer.Event = Api()->time_new(Api(), &when, &OnFired, &timer);
        Api()->time_set_destroy(timer.Event, [](pa_mainloop_api*, pa_time_event*, void* data) {
            auto* t = static_cast<TTimer*>(data);
            t->Test->Destroyed.push_back(t->Name);
        });
        return timer;
    }

    static timeval In(std::chrono::milliseconds after) {
        timeval when{};
        pa_gettimeofday(&when);
        pa_timeval_add(&when, static_cast<pa_usec_t>(after.count()) * PA_USEC_PER_MSEC);
        return when;
    }

    // Restarts and moves are made from the wall clock the library uses.
    void Move(TTimer& timer, std::chrono::milliseconds after) {
        timer.Due = TClock::now() + after;
        const timeval when = In(after);
        Api()->time_restart(timer.Event, &when);
    }

    static void OnFired(pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
        auto* timer = static_cast<TTimer*>(data);
        PulseMainloopTimes& test = *timer->Test;
        ++test.Fired[timer->Name];
        // The wall clock's microseconds become the steady clock's milliseconds.
        if (TClock::now() + 1ms < timer->Due) test.Early.push_back(timer->Name);
        if (timer->RestartsLeft > 0) {
            --timer->RestartsLeft;
            test.Move(*timer, RestartAfter);
        } else if (timer->FreeWhenFired) {
            test.Api()->time_free(timer->Event);
            timer->Event = nullptr;
        }
    }

    int FiredInAll() const {
        int all = 0;
        for (const auto& [name, times] : Fired)
            all += times;
        return all;
    }

    static constexpr auto RestartAfter = 10ms;
    eventloop::TEventLoop QtLoop;
    std::vector<std::unique_ptr<TTimer>> Timers;
    std::map<std::string, int> Fired;
    std::vector<std::string> Early;
    std::vector<std::string> Destroyed;
    // Last, so that it goes first: its end calls the destroy callbacks of
    // the events still there.
    mm::pulse::TPulseMainloop Loop;
};

TEST_F(PulseMainloopTimes, EachFiresOnceAndNotBeforeItsTime) {
    Add("c", 60ms);
    Add("a", 20ms);
    Add("b", 40ms);
    // The library's answer timeouts: many, far away, freed before they fire.
    for (int i = 0; i < 50; ++i)
        Add("far", 30s);
    ASSERT_TRUE(QtLoop.RunUntil([&] { return FiredInAll() == 3; }, 2s));
    QtLoop.RunFor(Settle);
    EXPECT_EQ(Fired, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}}));
    EXPECT_EQ(Early, std::vector<std::string>{});
    for (auto& timer : Timers)
        if (timer->Name == "far") Api()->time_free(timer->Event);
    QtLoop.RunFor(Settle);
    EXPECT_EQ(Destroyed.size(), 50u);
}

TEST_F(PulseMainloopTimes, RestartedFreedAndDisabledEventsFireAsLastAsked) {
    Add("restarted", 10ms).RestartsLeft = 2;
    Add("freed in its callback", 20ms).FreeWhenFired = true;
    TTimer& freedBefore = Add("freed before", 30ms);
    TTimer& disabled = Add("disabled", 30ms);
    TTimer& moved = Add("moved later", 5ms);
    Api()->time_free(freedBefore.Event);
    Api()->time_restart(disabled.Event, nullptr);
    Move(moved, 80ms);

    ASSERT_TRUE(QtLoop.RunUntil([&] { return FiredInAll() == 5; }, 2s));
    QtLoop.RunFor(Settle);
    EXPECT_EQ(Fired, (std::map<std::string, int>{
                         {"restarted", 3}, {"freed in its callback", 1}, {"moved later", 1}}));
    EXPECT_EQ(Early, std::vector<std::string>{});
    std::sort(Destroyed.begin(), Destroyed.end());
    EXPECT_EQ(Destroyed, (std::vector<std::string>{"freed before", "freed in its callback"}));
}

} // namespace
} // namespace integration
