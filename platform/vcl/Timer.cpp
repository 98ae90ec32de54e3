#include "Timer.h"

#include "ApplicationErrors.h"

#include <QElapsedTimer>
#include <QTimer>

namespace vcl {

struct TTimer::TImpl {
    QTimer Qt;
    QElapsedTimer Beat; // started with the ticks: their phase
};

TTimer::TTimer() : FImpl(std::make_unique<TImpl>()) {
    QObject::connect(&FImpl->Qt, &QTimer::timeout, [this] {
        if (FRealigning) {
            // Back on the beat: the ticks go on at the usual interval.
            FRealigning = false;
            FImpl->Qt.start(FInterval);
        }
        if (OnTimer) DispatchGuarded(OnTimer);
    });
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int milliseconds) {
    if (milliseconds == FInterval) return;
    FInterval = milliseconds;
    Apply();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    Apply();
}

void TTimer::Apply() {
    FResting = false;
    FRealigning = false;
    // An interval of 0 stops the timer rather than spinning the event loop.
    if (FEnabled && FInterval > 0) {
        FImpl->Qt.start(FInterval);
        FImpl->Beat.start();
    } else {
        FImpl->Qt.stop();
    }
}

void TTimer::Rest() {
    if (!FEnabled || FResting || FInterval <= 0) return;
    FResting = true;
    FRealigning = false;
    FImpl->Qt.stop();
}

void TTimer::Wake() {
    if (!FResting) return;
    FResting = false;
    const qint64 sinceBeat = FImpl->Beat.elapsed() % FInterval;
    FRealigning = true;
    FImpl->Qt.start(static_cast<int>(FInterval - sinceBeat));
}

} // namespace vcl
