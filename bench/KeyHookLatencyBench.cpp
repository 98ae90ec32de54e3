// How soon the keyboard hook's procedure hears of a key: from an XTEST key
// event sent and flushed on another connection, as a keyboard reaches the
// server, to the procedure's call on the event loop. Each figure is one
// key event (a press or a release); the aggregates give the median and
// the worst of 50. Starts a virtual display of its own.

#include "platform/keyboard/Hook.h"
#include "platform/eventloop/EventLoop.h"

#include "LatencyFigures.h"
#include "VirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int KeyEvents = 50;
constexpr auto CallTimeout = std::chrono::milliseconds(2000);

std::optional<Clock::time_point> LastCall;

keyboard::LRESULT NoteTheTime(int, keyboard::WPARAM, keyboard::LPARAM) {
    LastCall = Clock::now();
    return 0;
}

struct TRig {
    support::TVirtualDisplay Server;
    eventloop::TEventLoop Loop;
    Display* Keyboard = XOpenDisplay(nullptr);
    KeyCode Key = Keyboard ? XKeysymToKeycode(Keyboard, XK_a) : 0;
    keyboard::THookHandle Hook = keyboard::SetWindowsHookEx(keyboard::WH_KEYBOARD, NoteTheTime,
                                                            nullptr, keyboard::AllThreads);
    bool Pressed = false;

    ~TRig() {
        keyboard::UnhookWindowsHookEx(Hook);
        if (Keyboard) XCloseDisplay(Keyboard);
    }
    bool IsReady() const { return Keyboard && Key != 0 && Hook != keyboard::NoHook; }
};

TRig* Rig = nullptr;

void KeyEventToHookCall(benchmark::State& state) {
    for (auto _ : state) {
        LastCall.reset();
        Rig->Pressed = !Rig->Pressed;
        const auto start = Clock::now();
        XTestFakeKeyEvent(Rig->Keyboard, Rig->Key, Rig->Pressed, CurrentTime);
        XFlush(Rig->Keyboard);
        if (!Rig->Loop.RunUntil([] { return LastCall.has_value(); }, CallTimeout)) {
            state.SkipWithError("the hook was not called in time");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*LastCall - start).count());
    }
}

} // namespace

int main(int argc, char** argv) {
    TRig rig;
    if (!rig.IsReady()) {
        std::fprintf(stderr, "No keyboard hook on the virtual display.\n");
        return 1;
    }
    Rig = &rig;
    bench::RegisterLatency("KeyEventToHookCall/XTEST", KeyEventToHookCall, KeyEvents);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
