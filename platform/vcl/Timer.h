#pragma once
// A message timer: OnTimer runs on the event loop every Interval ms while
// Enabled.

#include <functional>
#include <memory>

namespace vcl {

class TTimer {
public:
    TTimer();
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int Interval() const { return FInterval; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

    std::function<void()> OnTimer;

    // Stops the ticks while the timer stays enabled, and starts them again
    // on the beat they had, as if they had run on: a timer with nothing to
    // do costs no wake-ups, and what it shows keeps its timing.
    void Rest();
    void Wake();
    bool Resting() const { return FResting; }

private:
    void Apply();

    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    int FInterval = 1000;
    bool FEnabled = false;
    bool FResting = false;
    bool FRealigning = false;
};

} // namespace vcl
