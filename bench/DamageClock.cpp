/*
 * Collects Damage events of the root window as timed rectangles in FReports and answers questions
 * about them. A measurement starts with Now, which empties the list and gives the server time to
 * pass on as since. FirstIn searches the list and waits for more through Take; Drain only
 * collects, and DrawingTimesIn counts what is already there. Drawing is timed by the server's
 * stamps, so a late read does not shift a result; the local clock merely limits the waiting.
 */
#include "DamageClock.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <set>
#include <stdexcept>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The comparisons are strict: a rectangle whose Right() equals the other's Left does not touch it.
bool Touches(const support::TRect& a, const support::TRect& b) {
    return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

TDamage ReportOf(const XEvent& event) {
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    return {{damage.area.x, damage.area.y, damage.area.width, damage.area.height},
            static_cast<TServerTime>(damage.timestamp)};
}

// Server times as a signed distance, so that a wrap in between still orders.
bool NotBefore(TServerTime time, TServerTime since) {
    // With since at 0xFFFFFFF0 and time at 0x10 the difference is 32, so the later time is
    // recognised across the wrap. This holds for times less than about 24 days apart.
    return static_cast<std::int32_t>(time - since) >= 0;
}

} // namespace

struct TDamageClock::TConnection {
    Display* X = nullptr;
    Damage Watch = 0;
    // The extension's first event number; XDamageNotify is added to it to recognise a report.
    int DamageEvent = 0;
    Window Stamp = 0; // an unmapped window whose property changes tell the time
    Atom StampProperty = 0;
};

TDamageClock::TDamageClock(const std::string& display) : FX(std::make_unique<TConnection>()) {
    FX->X = XOpenDisplay(display.c_str());
    if (!FX->X) throw std::runtime_error("cannot open display " + display);
    int errorBase = 0;
    if (!XDamageQueryExtension(FX->X, &FX->DamageEvent, &errorBase))
        throw std::runtime_error("the X server has no Damage extension");
    const Window root = DefaultRootWindow(FX->X);
    // Raw rectangles are reported for each drawing, so the damage need not be subtracted before
    // further reports come.
    FX->Watch = XDamageCreate(FX->X, root, XDamageReportRawRectangles);
    FX->Stamp = XCreateSimpleWindow(FX->X, root, 0, 0, 1, 1, 0, 0, 0);
    // Now waits for this window's PropertyNotify and would never return without the mask.
    XSelectInput(FX->X, FX->Stamp, PropertyChangeMask);
    FX->StampProperty = XInternAtom(FX->X, "KORVANE_BENCH_STAMP", False);
    // Once this returns, the server has handled the requests above and the watch is in place.
    XSync(FX->X, False);
}

TDamageClock::~TDamageClock() {
    XDamageDestroy(FX->X, FX->Watch);
    XDestroyWindow(FX->X, FX->Stamp);
    XCloseDisplay(FX->X);
}

bool TDamageClock::Take(std::chrono::milliseconds wait) {
    // Xlib may already hold events it has read from the socket, which poll cannot see, so its
    // queue is asked first.
    if (!XPending(FX->X)) {
        pollfd connection{ConnectionNumber(FX->X), POLLIN, 0};
        if (poll(&connection, 1, static_cast<int>(wait.count())) <= 0) return false;
    }
    bool taken = false;
    while (XPending(FX->X)) {
        XEvent event;
        XNextEvent(FX->X, &event);
        if (event.type != FX->DamageEvent + XDamageNotify) continue;
        FReports.push_back(ReportOf(event));
        taken = true;
    }
    return taken;
}

TServerTime TDamageClock::Now() {
    unsigned char none = 0;
    // Replacing the property with no data still raises a PropertyNotify, and that event carries
    // the server's time.
    XChangeProperty(FX->X, FX->Stamp, FX->StampProperty, XA_STRING, 8, PropModeReplace, &none, 0);
    XFlush(FX->X);
    for (;;) {
        XEvent event;
        XNextEvent(FX->X, &event);
        if (event.type == PropertyNotify && event.xproperty.window == FX->Stamp) {
            // Events arrive in the order the server sent them, so whatever was collected up to
            // here precedes the stamp.
            FReports.clear();
            return static_cast<TServerTime>(event.xproperty.time);
        }
        if (event.type == FX->DamageEvent + XDamageNotify) FReports.push_back(ReportOf(event));
    }
}

std::optional<TServerTime> TDamageClock::FirstIn(const support::TRect& area, TServerTime since,
                                                 std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    // The index survives each round of waiting, so a report is examined once; this relies on Take
    // only appending.
    for (std::size_t looked = 0;;) {
        for (; looked < FReports.size(); ++looked)
            if (NotBefore(FReports[looked].Time, since) && Touches(FReports[looked].Area, area))
                return FReports[looked].Time;
        const auto left =
            std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()), 0ms);
        // What already arrived is taken even when the time is up.
        if (!Take(left) && left == 0ms) return std::nullopt;
    }
}

void TDamageClock::Drain() {
    Take(0ms);
}

std::size_t TDamageClock::DrawingTimesIn(const support::TRect& area, TServerTime since) const {
    // Rectangles drawn in the same millisecond count once: times 100, 100 and 103 give 2. Reports
    // still waiting on the connection are not included.
    std::set<TServerTime> times;
    for (const TDamage& report : FReports)
        if (NotBefore(report.Time, since) && Touches(report.Area, area)) times.insert(report.Time);
    return times.size();
}

} // namespace bench
