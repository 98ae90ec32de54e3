/*
 * Carries a termination signal out of its handler as a byte through a process-wide socket pair,
 * whose read end a notifier watches on the event loop, where the callback then runs.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vcl {
namespace {

// Written by the signal handler, read on the event loop.
std::array<int, 2> SignalPipe = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already has a request.
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
}

bool InstallHandlers() {
    if (SignalPipe[0] >= 0) return true;
    // Non-blocking, so neither the handler's write to a full buffer nor the draining read of an
    // empty one can hang.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalPipe.data()) !=
        0)
        return false;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    return true;
}

} // namespace

struct TTerminationSignalWatch::TImpl {
    std::unique_ptr<QSocketNotifier> Notifier;
};

TTerminationSignalWatch::TTerminationSignalWatch(std::function<void()> onRequest)
    : FImpl(std::make_unique<TImpl>()) {
    if (!InstallHandlers()) return;
    FImpl->Notifier = std::make_unique<QSocketNotifier>(SignalPipe[0], QSocketNotifier::Read);
    QObject::connect(FImpl->Notifier.get(), &QSocketNotifier::activated, [onRequest] {
        char bytes[16];
        // Drains first: three signals waiting together give one onRequest.
        while (::read(SignalPipe[0], bytes, sizeof bytes) > 0) {
        }
        onRequest();
    });
}

// Defaulted here because deleting TImpl needs its complete type.
TTerminationSignalWatch::~TTerminationSignalWatch() = default;

} // namespace vcl
