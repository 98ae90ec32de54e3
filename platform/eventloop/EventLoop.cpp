#include "EventLoop.h"

#include <QCoreApplication>
#include <QTimer>

namespace eventloop {
namespace {

char ProgramName[] = "korvane";
char* Arguments[] = {ProgramName, nullptr};
int ArgumentCount = 1;

} // namespace

TEventLoop::TEventLoop() {
    if (!QCoreApplication::instance()) new QCoreApplication(ArgumentCount, Arguments);
}

bool TEventLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    // Wakes the wait below when nothing else does. A coarse timer may fire
    // a little early, so the end is its firing, not a clock reading.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    bool expired = false;
    deadline.callOnTimeout([&expired] { expired = true; });
    deadline.start(timeout);
    while (!done()) {
        if (expired) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void TEventLoop::RunFor(std::chrono::milliseconds duration) {
    RunUntil([] { return false; }, duration);
}

} // namespace eventloop
