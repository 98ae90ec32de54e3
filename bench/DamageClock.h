#pragma once
// Times what appears on the screen by the X server's own clock: the Damage
// extension reports each drawing on the screen, windows included, and a
// property change answers the server's time now. Nothing is polled: the
// reports are waited for on the connection.

#include "XScreen.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// X server time, in milliseconds; it wraps after 49 days.
using TServerTime = std::uint32_t;

struct TDamage {
    support::TRect Area;
    TServerTime Time = 0;
};

class TDamageClock {
public:
    // Connects to `display`; throws without the Damage extension.
    explicit TDamageClock(const std::string& display);
    ~TDamageClock();
    TDamageClock(const TDamageClock&) = delete;
    TDamageClock& operator=(const TDamageClock&) = delete;

    // The server's time now, by one round trip. Drops what was reported
    // before it.
    TServerTime Now();
    // Waits up to `timeout` for the first drawing that touches `area` at
    // or after `since`, among what has been reported so far and what comes.
    std::optional<TServerTime> FirstIn(const support::TRect& area, TServerTime since,
                                       std::chrono::milliseconds timeout);
    // Takes what has been reported so far, without waiting; a long run
    // calls it now and then so that the server need not hold the reports.
    void Drain();
    // How many distinct server milliseconds at or after `since` saw
    // drawing that touches `area`: the pictures that reached the screen,
    // at the clock's resolution.
    std::size_t DrawingTimesIn(const support::TRect& area, TServerTime since) const;

private:
    // Takes the reports that arrive within `wait`; answers whether any came.
    bool Take(std::chrono::milliseconds wait);

    struct TConnection;
    std::unique_ptr<TConnection> FX;
    std::vector<TDamage> FReports;
};

} // namespace bench
