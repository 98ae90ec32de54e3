#include "PostedCall.h"

#include <QCoreApplication>
#include <QTimer>

namespace eventloop {

// A call may end in destroying its owner; the context then outlives that
// call and goes later.
struct TPostedCall::TImpl : QObject {
    std::function<void()> Call;
    QTimer* Timer = new QTimer(this);
    int Dispatching = 0;
    bool Orphaned = false;
};

TPostedCall::TPostedCall(std::function<void()> call) : FImpl(std::make_unique<TImpl>()) {
    TImpl* impl = FImpl.get();
    impl->Call = std::move(call);
    impl->Timer->setSingleShot(true);
    impl->Timer->callOnTimeout([impl] {
        if (impl->Orphaned) return;
        ++impl->Dispatching;
        impl->Call();
        --impl->Dispatching;
    });
}

TPostedCall::~TPostedCall() {
    if (FImpl->Dispatching == 0) return;
    FImpl->Timer->stop();
    FImpl->Orphaned = true;
    FImpl.release()->deleteLater();
}

void TPostedCall::Request() {
    // A call already due at once stays; one due later is brought forward.
    QTimer* timer = FImpl->Timer;
    if (QCoreApplication::instance() && (!timer->isActive() || timer->remainingTime() > 0))
        timer->start(0);
}

void TPostedCall::RequestAfter(std::chrono::milliseconds delay) {
    if (QCoreApplication::instance()) FImpl->Timer->start(delay);
}

void TPostedCall::Cancel() {
    FImpl->Timer->stop();
}

} // namespace eventloop
