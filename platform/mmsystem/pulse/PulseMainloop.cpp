/*
 * Fills in libpulse's table of main-loop functions and drives the events made through it in two
 * ways: from Qt notifiers and timers while the Qt loop runs, and from a plain poll inside RunUntil
 * and Pump. The table's functions find the loop through userdata and keep the events in its three
 * lists. Both ways share the dispatch steps, which raise Depth around callbacks. A freed event
 * stays in its list until Collect runs at depth zero, so raw pointers copied from the lists
 * survive a round of callbacks. Before an application object exists, nothing is armed with Qt.
 */
#include "PulseMainloop.h"

#include "platform/eventloop/FrameLimiter.h"
#include "platform/eventloop/PostedCall.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <pulse/mainloop-api.h>

#include <poll.h>
#include <sys/time.h>

#include <algorithm>
#include <vector>

using TLoop = mm::pulse::TPulseMainloop::TImpl;
using TClock = std::chrono::steady_clock;

// The library's three kinds of event. A freed event is only marked: the
// library frees events from inside their own callbacks, so they go once no
// callback runs.
struct pa_io_event {
    TLoop* Loop = nullptr;
    int Fd = -1;
    // What the library wants to hear of now. With PA_IO_EVENT_NULL the notifiers are off and Serve
    // leaves the descriptor out of its poll.
    pa_io_event_flags_t Events = PA_IO_EVENT_NULL;
    pa_io_event_cb_t Callback = nullptr;
    void* Userdata = nullptr;
    pa_io_event_destroy_cb_t Destroy = nullptr;
    bool Dead = false;
    bool ReadHeld = false; // its reader waits for the frame's end
    std::unique_ptr<QSocketNotifier> Reader;
    std::unique_ptr<QSocketNotifier> Writer;
};

// A one-shot timer: RunDueTimes disables it before its callback, and it fires again only after
// TimeRestart gives it a new time.
struct pa_time_event {
    TLoop* Loop = nullptr;
    bool Enabled = false;
    // The time as the library gave it, handed back to the callback; due checks use Due, its
    // steady-clock counterpart.
    timeval When{};
    TClock::time_point Due;
    pa_time_event_cb_t Callback = nullptr;
    void* Userdata = nullptr;
    pa_time_event_destroy_cb_t Destroy = nullptr;
    bool Dead = false;
};

// A call that runs on each pass for as long as it is enabled; running it does not disable it.
struct pa_defer_event {
    TLoop* Loop = nullptr;
    bool Enabled = false;
    pa_defer_event_cb_t Callback = nullptr;
    void* Userdata = nullptr;
    pa_defer_event_destroy_cb_t Destroy = nullptr;
    bool Dead = false;
};

struct mm::pulse::TPulseMainloop::TImpl {
    pa_mainloop_api Api{};
    std::vector<std::unique_ptr<pa_io_event>> Ios;
    std::vector<std::unique_ptr<pa_time_event>> Times;
    std::vector<std::unique_ptr<pa_defer_event>> Defers;
    // Deferred calls run from one zero timer, when the Qt loop is back.
    QTimer DeferTimer;
    // One timer for every time event, set to the first one due: the library
    // makes and frees a time event for each answer it waits for.
    QTimer TimeTimer;
    // The time TimeTimer was last set for; the maximum stands for no enabled time event.
    TClock::time_point TimeTimerDue = TClock::time_point::max();
    // While this is above zero Collect does nothing, so an event freed by a callback keeps its
    // memory until the round that holds its pointer is over.
    int Depth = 0; // callbacks running
    bool Garbage = false;
    bool QtArmed = false; // the events are watched by the Qt loop
    // The library reads one packet a wake. A change and the answers it
    // brings are read at once; beyond a few wakes in one frame, as at a
    // server's full rate of changes, the readers wait for the frame's end
    // and then take everything that came.
    TClock::time_point ReadFrameStart{};
    // Wakes served since ReadFrameStart; OnQtReadable compares it with its limit to decide between
    // reading now and holding the reader.
    int ReadsThisFrame = 0;
    eventloop::TPostedCall ReadFrameEnd{[this] { ReleaseHeldReads(); }};

    TImpl();
    ~TImpl();

    static bool HasQt() { return QCoreApplication::instance() != nullptr; }

    void ArmNotifiers(pa_io_event* event);
    void ArmAllOnce();
    void OnQtReadiness(pa_io_event* event);
    void OnQtReadable(pa_io_event* event);
    void ReleaseHeldReads();
    void DrainReadable(pa_io_event* event);
    void DispatchIo(pa_io_event* event, short revents);
    bool RunDefers();
    void RunDueTimes();
    TClock::time_point NextDue() const;
    void ArmTimeTimer();
    void Collect();
    void Serve(std::chrono::milliseconds wait);
};

namespace {

// Time events carry the wall-clock time of the interface; waits run on the
// steady clock.
TClock::time_point SteadyFromWall(const timeval& when) {
    // The distance to the wall time is added to the steady clock's now. For a wall time of 100 s
    // 200000 us read at 99 s 900000 us it is 1000000 - 700000 = 300000 us, so the event is due in
    // 300 ms. A time already past gives a negative distance and is due at once.
    timeval now{};
    gettimeofday(&now, nullptr);
    const auto micros = std::chrono::microseconds{
        (std::int64_t{when.tv_sec} - now.tv_sec) * 1'000'000 + (when.tv_usec - now.tv_usec)};
    return TClock::now() + micros;
}

// Hangup and error have no flag here because poll reports them unasked.
short PollFlags(pa_io_event_flags_t events) {
    short flags = 0;
    if (events & PA_IO_EVENT_INPUT) flags |= POLLIN;
    if (events & PA_IO_EVENT_OUTPUT) flags |= POLLOUT;
    return flags;
}

pa_io_event_flags_t EventFlags(short revents) {
    int flags = PA_IO_EVENT_NULL;
    if (revents & POLLIN) flags |= PA_IO_EVENT_INPUT;
    if (revents & POLLOUT) flags |= PA_IO_EVENT_OUTPUT;
    if (revents & POLLHUP) flags |= PA_IO_EVENT_HANGUP;
    if (revents & (POLLERR | POLLNVAL)) flags |= PA_IO_EVENT_ERROR;
    return static_cast<pa_io_event_flags_t>(flags);
}

TLoop* LoopOf(pa_mainloop_api* api) {
    return static_cast<TLoop*>(api->userdata);
}

pa_io_event* IoNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t cb,
                   void* userdata) {
    TLoop* loop = LoopOf(api);
    auto event = std::make_unique<pa_io_event>();
    event->Loop = loop;
    event->Fd = fd;
    event->Events = events;
    event->Callback = cb;
    event->Userdata = userdata;
    // The library keeps this pointer as its handle. It stays good when the list grows, since the
    // list holds owning pointers and the event itself does not move.
    pa_io_event* raw = event.get();
    loop->Ios.push_back(std::move(event));
    loop->ArmNotifiers(raw);
    return raw;
}

void IoEnable(pa_io_event* event, pa_io_event_flags_t events) {
    if (event->Events == events) return;
    event->Events = events;
    event->Loop->ArmNotifiers(event);
}

void IoFree(pa_io_event* event) {
    event->Dead = true;
    // With no flags left, ArmNotifiers switches both notifiers off, so neither fires with this
    // event before deleteLater removes it.
    event->Events = PA_IO_EVENT_NULL;
    event->Loop->ArmNotifiers(event);
    // The library may free the event from the notifier's own signal.
    if (event->Reader) event->Reader.release()->deleteLater();
    if (event->Writer) event->Writer.release()->deleteLater();
    event->Loop->Garbage = true;
    // Takes effect at once when the library frees from outside a callback; inside one, Depth is
    // above zero and the event waits for the Collect that ends the round.
    event->Loop->Collect();
}

void IoSetDestroy(pa_io_event* event, pa_io_event_destroy_cb_t cb) {
    event->Destroy = cb;
}

void TimeRestart(pa_time_event* event, const timeval* when) {
    // A null time disarms the event but keeps it for a later restart.
    event->Enabled = when != nullptr;
    if (when) {
        event->When = *when;
        // Converted once, here, so a later step of the wall clock does not move the wait.
        event->Due = SteadyFromWall(*when);
    }
    event->Loop->ArmTimeTimer();
}

pa_time_event* TimeNew(pa_mainloop_api* api, const timeval* when, pa_time_event_cb_t cb,
                       void* userdata) {
    TLoop* loop = LoopOf(api);
    auto event = std::make_unique<pa_time_event>();
    event->Loop = loop;
    event->Callback = cb;
    event->Userdata = userdata;
    pa_time_event* raw = event.get();
    loop->Times.push_back(std::move(event));
    TimeRestart(raw, when);
    return raw;
}

void TimeFree(pa_time_event* event) {
    event->Dead = true;
    event->Enabled = false;
    event->Loop->ArmTimeTimer();
    event->Loop->Garbage = true;
    event->Loop->Collect();
}

void TimeSetDestroy(pa_time_event* event, pa_time_event_destroy_cb_t cb) {
    event->Destroy = cb;
}

void DeferEnable(pa_defer_event* event, int enabled) {
    event->Enabled = enabled != 0;
    TLoop* loop = event->Loop;
    // A timer already running will serve this event too. Without Qt the event stays enabled and
    // waits for RunUntil or Pump to call RunDefers.
    if (event->Enabled && TLoop::HasQt() && !loop->DeferTimer.isActive()) loop->DeferTimer.start(0);
}

pa_defer_event* DeferNew(pa_mainloop_api* api, pa_defer_event_cb_t cb, void* userdata) {
    TLoop* loop = LoopOf(api);
    auto event = std::make_unique<pa_defer_event>();
    event->Loop = loop;
    event->Callback = cb;
    event->Userdata = userdata;
    pa_defer_event* raw = event.get();
    loop->Defers.push_back(std::move(event));
    // A deferred event starts out enabled; going through DeferEnable also starts the timer that
    // will run it.
    DeferEnable(raw, 1);
    return raw;
}

void DeferFree(pa_defer_event* event) {
    event->Dead = true;
    event->Enabled = false;
    event->Loop->Garbage = true;
    event->Loop->Collect();
}

void DeferSetDestroy(pa_defer_event* event, pa_defer_event_destroy_cb_t cb) {
    event->Destroy = cb;
}

// The library never asks its loop to quit; the interface requires the entry.
void Quit(pa_mainloop_api*, int) {}

// Calls the destroy callbacks of the dead events of `events` and drops them.
template <typename Event> void Bury(std::vector<std::unique_ptr<Event>>& events) {
    std::vector<std::unique_ptr<Event>> dead;
    // The partition is stable, so the remaining events keep the order in which they are served.
    auto alive = std::stable_partition(events.begin(), events.end(),
                                       [](const auto& event) { return !event->Dead; });
    std::move(alive, events.end(), std::back_inserter(dead));
    // The dead leave the list before any destroy callback runs, so a callback that adds or frees
    // events does not disturb a list being walked. Their memory goes when `dead` leaves scope,
    // after the callbacks have used it.
    events.erase(alive, events.end());
    for (auto& event : dead)
        if (event->Destroy) event->Destroy(&event->Loop->Api, event.get(), event->Userdata);
}

} // namespace

TLoop::TImpl() {
    Api.userdata = this;
    Api.io_new = IoNew;
    Api.io_enable = IoEnable;
    Api.io_free = IoFree;
    Api.io_set_destroy = IoSetDestroy;
    Api.time_new = TimeNew;
    Api.time_restart = TimeRestart;
    Api.time_free = TimeFree;
    Api.time_set_destroy = TimeSetDestroy;
    Api.defer_new = DeferNew;
    Api.defer_enable = DeferEnable;
    Api.defer_free = DeferFree;
    Api.defer_set_destroy = DeferSetDestroy;
    Api.quit = Quit;
    DeferTimer.setSingleShot(true);
    QObject::connect(&DeferTimer, &QTimer::timeout, [this] {
        // A deferred call that stays enabled runs again on the next pass.
        RunDefers();
        Collect();
        const bool again = std::any_of(Defers.begin(), Defers.end(), [](const auto& event) {
            return event->Enabled && !event->Dead;
        });
        if (again) DeferTimer.start(0);
    });
    TimeTimer.setSingleShot(true);
    // Qt's default coarse timers may fire some percent early or late, which would delay the
    // library's timeouts or wake the loop for nothing.
    TimeTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&TimeTimer, &QTimer::timeout, [this] {
        // None may be due yet when woken a little early: it sets the timer again.
        RunDueTimes();
        Collect();
    });
}

// Marks every remaining event dead and buries it while the table and the lists still exist, since
// the destroy callbacks are given the table. Depth is reset because Collect would otherwise return
// without doing anything.
TLoop::~TImpl() {
    for (auto& event : Ios)
        event->Dead = true;
    for (auto& event : Times)
        event->Dead = true;
    for (auto& event : Defers)
        event->Dead = true;
    Depth = 0;
    Garbage = true;
    Collect();
}

void TLoop::ArmNotifiers(pa_io_event* event) {
    if (!HasQt()) return;
    // A notifier is made when its direction is first wanted and afterwards only switched on and
    // off, so frequent changes of the flags do not create new objects.
    const auto arm = [this, event](std::unique_ptr<QSocketNotifier>& notifier,
                                   QSocketNotifier::Type type, bool wanted) {
        if (!wanted) {
            if (notifier) notifier->setEnabled(false);
            return;
        }
        if (!notifier) {
            notifier = std::make_unique<QSocketNotifier>(event->Fd, type);
            const bool reader = type == QSocketNotifier::Read;
            QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, event, reader] {
                if (reader)
                    OnQtReadable(event);
                else
                    OnQtReadiness(event);
            });
        }
        notifier->setEnabled(true);
    };
    // A held reader stays off even when the library changes its flags meanwhile; ReleaseHeldReads
    // clears the hold and arms it again.
    arm(event->Reader, QSocketNotifier::Read,
        (event->Events & PA_IO_EVENT_INPUT) && !event->ReadHeld);
    arm(event->Writer, QSocketNotifier::Write, event->Events & PA_IO_EVENT_OUTPUT);
}

// Events made before the application object existed are handed to its
// loop once it does.
void TLoop::ArmAllOnce() {
    if (QtArmed || !HasQt()) return;
    // Once is enough: events made from here on arm themselves as they are created.
    QtArmed = true;
    for (auto& event : Ios)
        ArmNotifiers(event.get());
    ArmTimeTimer();
    DeferTimer.start(0);
}

void TLoop::OnQtReadiness(pa_io_event* event) {
    // What the descriptor holds now: the mixer call that ran since the loop
    // looked may have taken it already.
    pollfd descriptor{event->Fd, PollFlags(event->Events), 0};
    if (poll(&descriptor, 1, 0) > 0) DispatchIo(event, descriptor.revents);
    Collect();
}

// Serves the first four wakes of a display frame at once and holds the reader on the next. If a
// frame of 16 ms began at 0 and the fifth wake comes at 10 ms, the read waits the remaining 6 ms.
// The count is shared by all descriptors.
void TLoop::OnQtReadable(pa_io_event* event) {
    constexpr int ImmediateReadsAFrame = 4;
    const TClock::time_point now = TClock::now();
    const TClock::time_point frameEnd = ReadFrameStart + eventloop::DisplayFrame();
    if (now >= frameEnd) {
        ReadFrameStart = now;
        ReadsThisFrame = 0;
    }
    if (ReadsThisFrame < ImmediateReadsAFrame) {
        ++ReadsThisFrame;
        DrainReadable(event);
        Collect();
        return;
    }
    // The notifier must go off as well: the unread data would otherwise keep waking the Qt loop
    // until the frame's end.
    event->ReadHeld = true;
    ArmNotifiers(event);
    ReadFrameEnd.RequestAfter(std::chrono::ceil<std::chrono::milliseconds>(frameEnd - now));
}

void TLoop::ReleaseHeldReads() {
    ReadFrameStart = TClock::now();
    // This release counts as the new frame's first read, which leaves three immediate ones.
    ReadsThisFrame = 1;
    // Collected first, because the callbacks below may add events to the list.
    std::vector<pa_io_event*> held;
    for (auto& event : Ios)
        if (event->ReadHeld && !event->Dead) held.push_back(event.get());
    for (pa_io_event* event : held) {
        event->ReadHeld = false;
        // Armed before the read, so that data left over when DrainReadable reaches its bound wakes
        // the reader again.
        ArmNotifiers(event);
        DrainReadable(event);
    }
    Collect();
}

// Serves the descriptor while it has something to read, up to a bound that
// keeps one frame's work finite against a server that never stops. The
// deferred calls run between reads, as the library's own loop runs them
// before each poll.
void TLoop::DrainReadable(pa_io_event* event) {
    constexpr int MostReadsAFrame = 4096;
    // The event may be freed by its own callback or by a deferred call. It is then only marked, so
    // testing Dead is still valid; the caller collects afterwards.
    for (int read = 0; read < MostReadsAFrame && !event->Dead; ++read) {
        if (read > 0) RunDefers();
        pollfd descriptor{event->Fd, PollFlags(event->Events), 0};
        if (poll(&descriptor, 1, 0) <= 0) return;
        DispatchIo(event, descriptor.revents);
        // A round without input, such as a bare hangup, ends the loop; repeating it would report
        // the same condition up to the bound.
        if (!(descriptor.revents & POLLIN)) return;
    }
}

void TLoop::DispatchIo(pa_io_event* event, short revents) {
    if (event->Dead) return;
    // Hangup and error pass whatever the library asked for. Input and output pass only if still
    // wanted, as an earlier callback of the round may have changed the flags after the poll.
    const int flags =
        EventFlags(revents) & (event->Events | PA_IO_EVENT_HANGUP | PA_IO_EVENT_ERROR);
    if (flags == PA_IO_EVENT_NULL) return;
    ++Depth;
    event->Callback(&Api, event, event->Fd, static_cast<pa_io_event_flags_t>(flags),
                    event->Userdata);
    --Depth;
}

// Runs the deferred calls enabled at the start of the pass. One enabled by a callback waits for
// the next pass, so the pass ends even if the calls keep enabling each other. Answers whether
// there were any, which tells RunUntil not to sleep.
bool TLoop::RunDefers() {
    std::vector<pa_defer_event*> enabled;
    for (auto& event : Defers)
        if (event->Enabled && !event->Dead) enabled.push_back(event.get());
    ++Depth;
    // Tested again because an earlier callback of this pass may have disabled or freed the event.
    for (pa_defer_event* event : enabled)
        if (event->Enabled && !event->Dead) event->Callback(&Api, event, event->Userdata);
    --Depth;
    return !enabled.empty();
}

void TLoop::RunDueTimes() {
    const TClock::time_point now = TClock::now();
    std::vector<pa_time_event*> due;
    for (auto& event : Times)
        if (event->Enabled && !event->Dead && event->Due <= now) due.push_back(event.get());
    ++Depth;
    for (pa_time_event* event : due) {
        if (!event->Enabled || event->Dead) continue;
        // Disabled before the call, not after it: the callback may restart its own event, and that
        // must stand.
        event->Enabled = false;
        event->Callback(&Api, event, &event->When, event->Userdata);
    }
    --Depth;
    // The fired events no longer count and callbacks may have set new times, so the timer is set
    // to whatever is due first now.
    ArmTimeTimer();
}

TClock::time_point TLoop::NextDue() const {
    TClock::time_point next = TClock::time_point::max();
    for (const auto& event : Times)
        if (event->Enabled && !event->Dead) next = std::min(next, event->Due);
    return next;
}

void TLoop::ArmTimeTimer() {
    if (!HasQt()) return;
    const TClock::time_point due = NextDue();
    // The timer is left alone when the earliest time has not changed, as when a later event is
    // added or freed.
    if (due == TimeTimerDue && TimeTimer.isActive()) return;
    TimeTimerDue = due;
    if (due == TClock::time_point::max()) {
        TimeTimer.stop();
        return;
    }
    // Rounded up, so that 2.3 ms left becomes 3 ms; rounding down would wake the timer before the
    // event is due. A time already past gives zero.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - TClock::now());
    TimeTimer.start(std::max(left, std::chrono::milliseconds{0}));
}

void TLoop::Collect() {
    if (Depth > 0 || !Garbage) return;
    // Cleared before burying, so that a free made by a destroy callback sets it again and is
    // handled by the next Collect.
    Garbage = false;
    // Keeps a destroy callback that frees another event from entering Collect while a list is
    // being buried.
    ++Depth;
    Bury(Ios);
    Bury(Times);
    Bury(Defers);
    --Depth;
}

// Polls every live descriptor once for at most `wait`, dispatches what is ready and then runs the
// due time events. Held readers are included, since the hold concerns only the Qt notifiers: a
// mixer call waiting for an answer does not wait for the frame's end.
void TLoop::Serve(std::chrono::milliseconds wait) {
    std::vector<pollfd> descriptors;
    // Runs parallel to `descriptors`, so one index finds both. An event freed by an earlier
    // callback of the round is still in memory and is skipped by DispatchIo.
    std::vector<pa_io_event*> events;
    for (auto& event : Ios) {
        if (event->Dead || event->Events == PA_IO_EVENT_NULL) continue;
        descriptors.push_back({event->Fd, PollFlags(event->Events), 0});
        events.push_back(event.get());
    }
    if (poll(descriptors.data(), descriptors.size(), static_cast<int>(wait.count())) > 0) {
        for (std::size_t index = 0; index < events.size(); ++index)
            if (descriptors[index].revents) DispatchIo(events[index], descriptors[index].revents);
    }
    // Runs even when poll timed out or failed, since a time event falling due is one of the
    // reasons the wait ends.
    RunDueTimes();
    Collect();
}

namespace mm::pulse {

TPulseMainloop::TPulseMainloop() : FImpl(std::make_unique<TImpl>()) {}

TPulseMainloop::~TPulseMainloop() = default;

TPulseMainloopApi* TPulseMainloop::Api() {
    // The pointer leads into FImpl, so it must not be used once this object is gone. It has to be
    // cast back to pa_mainloop_api before use.
    return reinterpret_cast<TPulseMainloopApi*>(&FImpl->Api);
}

bool TPulseMainloop::RunUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
    const TClock::time_point deadline = TClock::now() + timeout;
    while (!done()) {
        // Deferred calls come before the poll because they may produce the output or the result
        // being waited for; hence also the second look at `done` below.
        const bool deferred = FImpl->RunDefers();
        FImpl->Collect();
        if (done()) break;
        const TClock::time_point now = TClock::now();
        if (now >= deadline) return false;
        // The poll lasts no longer than the next time event allows: with 2000 ms to the deadline
        // and an event due in 150 ms, it waits at most 150 ms. With no time event NextDue is the
        // maximum and the deadline decides.
        const TClock::time_point until = std::min(deadline, FImpl->NextDue());
        // After deferred calls ran the poll does not block, as they may have enabled others that
        // are to run first.
        const auto wait =
            deferred ? TClock::duration::zero() : std::max(until - now, TClock::duration::zero());
        // Rounded up, because a remainder under a millisecond would become zero and the loop would
        // spin until it had passed.
        FImpl->Serve(std::chrono::ceil<std::chrono::milliseconds>(wait));
    }
    return true;
}

void TPulseMainloop::Pump() {
    FImpl->ArmAllOnce();
    FImpl->RunDefers();
    FImpl->Serve(std::chrono::milliseconds{0});
    // Runs the calls that the callbacks just served have enabled, so their effect is there when
    // Pump returns and need not wait for the Qt loop.
    FImpl->RunDefers();
    FImpl->Collect();
}

} // namespace mm::pulse
