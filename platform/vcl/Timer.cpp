#include "Timer.h"

#include "ApplicationErrors.h"

#include <QTimer>

namespace vcl {

struct TTimer::TImpl {
    QTimer Qt;
};

TTimer::TTimer() : FImpl(std::make_unique<TImpl>()) {
    QObject::connect(&FImpl->Qt, &QTimer::timeout, [this] {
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
    // An interval of 0 stops the timer rather than spinning the event loop.
    if (FEnabled && FInterval > 0)
        FImpl->Qt.start(FInterval);
    else
        FImpl->Qt.stop();
}

} // namespace vcl
