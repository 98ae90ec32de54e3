#include "AlsaWatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

namespace mm::alsa {

// The notifiers and timers are its children. A callback may end in
// destroying the watcher (the receiver of a notification closes its
// handle); the context then outlives that callback and goes later.
struct TAlsaWatcher::TImpl : QObject {
    TWatcherCallbacks Callbacks;
    std::vector<QSocketNotifier*> Notifiers;
    QTimer* CheckTimer = new QTimer(this);
    QTimer* RetryTimer = new QTimer(this);
    QTimer* EchoTimer = new QTimer(this);
    int Dispatching = 0;
    bool Orphaned = false;

    void Dispatch(const std::function<void()>& callback) {
        if (Orphaned) return;
        ++Dispatching;
        callback();
        --Dispatching;
    }
};

TAlsaWatcher::TAlsaWatcher(TWatcherCallbacks callbacks) : FImpl(std::make_unique<TImpl>()) {
    TImpl* impl = FImpl.get();
    impl->Callbacks = std::move(callbacks);
    impl->RetryTimer->setSingleShot(true);
    impl->EchoTimer->setSingleShot(true);
    impl->EchoTimer->callOnTimeout([impl] { impl->Dispatch(impl->Callbacks.Echo); });
    impl->CheckTimer->callOnTimeout([impl] { impl->Dispatch(impl->Callbacks.Check); });
    impl->RetryTimer->callOnTimeout([impl] { impl->Dispatch(impl->Callbacks.Retry); });
}

TAlsaWatcher::~TAlsaWatcher() {
    if (FImpl->Dispatching == 0) return;
    Unwatch();
    FImpl->RetryTimer->stop();
    FImpl->EchoTimer->stop();
    FImpl->Orphaned = true;
    FImpl.release()->deleteLater();
}

bool TAlsaWatcher::HasEventLoop() {
    return QCoreApplication::instance() != nullptr;
}

void TAlsaWatcher::Watch(const std::vector<int>& descriptors,
                         std::chrono::milliseconds checkEvery) {
    Unwatch();
    if (!HasEventLoop()) return;
    TImpl* impl = FImpl.get();
    for (int descriptor : descriptors) {
        auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, impl);
        QObject::connect(notifier, &QSocketNotifier::activated,
                         [impl] { impl->Dispatch(impl->Callbacks.Readable); });
        impl->Notifiers.push_back(notifier);
    }
    if (checkEvery.count() > 0) impl->CheckTimer->start(checkEvery);
}

void TAlsaWatcher::Unwatch() {
    // Qt lets a notifier be destroyed from its own signal.
    for (QSocketNotifier* notifier : FImpl->Notifiers)
        delete notifier;
    FImpl->Notifiers.clear();
    FImpl->CheckTimer->stop();
}

void TAlsaWatcher::RetryAfter(std::chrono::milliseconds delay) {
    if (HasEventLoop()) FImpl->RetryTimer->start(delay);
}

void TAlsaWatcher::RequestEcho() {
    if (HasEventLoop() && !FImpl->EchoTimer->isActive()) FImpl->EchoTimer->start(0);
}

} // namespace mm::alsa
