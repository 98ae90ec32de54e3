/*
 * Turns socket activity, timer ticks and inotify events into the owner's callbacks, which all pass
 * through TImpl::Dispatch. Dispatch counts the callbacks in progress, and the destructor reads
 * that count to choose between deleting the context at once and leaving it to the event loop. Echo
 * and Notice use zero-delay timers, so they run after the current call has returned to the loop.
 */
#include "AlsaWatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <climits>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

namespace mm::alsa {
namespace {

// Room for many events at once: each is a header and a name.
constexpr std::size_t FolderEventBuffer = 16 * (sizeof(inotify_event) + NAME_MAX + 1);
// A socket is bound (created) or moved into place.
constexpr std::uint32_t AppearingEvents = IN_CREATE | IN_MOVED_TO;

} // namespace

// The notifiers and timers are its children. A callback may end in
// destroying the watcher (the receiver of a notification closes its
// handle); the context then outlives that callback and goes later.
struct TAlsaWatcher::TImpl : QObject {
    TWatcherCallbacks Callbacks;
    std::vector<QSocketNotifier*> Notifiers;
    QTimer* CheckTimer = new QTimer(this);
    QTimer* RetryTimer = new QTimer(this);
    QTimer* EchoTimer = new QTimer(this);
    QTimer* NoticeTimer = new QTimer(this);
    int FolderWatch = -1; // an inotify descriptor
    std::string WatchedName;
    QSocketNotifier* FolderNotifier = nullptr;
    // Callbacks now on the stack; more than one if a callback runs the event loop itself.
    int Dispatching = 0;
    bool Orphaned = false;

    // The callback may destroy the watcher. The count tells the destructor to keep this object, so
    // the decrement afterwards still has something to write to.
    void Dispatch(const std::function<void()>& callback) {
        if (Orphaned) return;
        ++Dispatching;
        callback();
        --Dispatching;
    }

    void OnFolderEvents() {
        // The bytes are read as inotify_event records, hence the alignment.
        alignas(inotify_event) char buffer[FolderEventBuffer];
        bool appeared = false;
        for (;;) {
            // The descriptor is non-blocking, so the loop empties the queue and ends when the read
            // fails for want of events.
            const ssize_t got = ::read(FolderWatch, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                appeared = appeared || (event->len > 0 && WatchedName == event->name);
                // The length includes the padding after the name, so this lands on the next
                // header.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        // Called once for the whole batch and only after the last read, because the callback may
        // close FolderWatch.
        if (appeared) Dispatch(Callbacks.Appeared);
    }
};

// The timer callbacks capture the context and not the watcher, which may be gone before they
// return. CheckTimer alone repeats; the others fire once per request.
TAlsaWatcher::TAlsaWatcher(TWatcherCallbacks callbacks) : FImpl(std::make_unique<TImpl>()) {
    TImpl* impl = FImpl.get();
    impl->Callbacks = std::move(callbacks);
    impl->RetryTimer->setSingleShot(true);
    impl->EchoTimer->setSingleShot(true);
    impl->NoticeTimer->setSingleShot(true);
    impl->NoticeTimer->callOnTimeout([impl] { impl->Dispatch(impl->Callbacks.Notice); });
    impl->EchoTimer->callOnTimeout([impl] { impl->Dispatch(impl->Callbacks.Echo); });
    impl->CheckTimer->callOnTimeout([impl] { impl->Dispatch(impl->Callbacks.Check); });
    impl->RetryTimer->callOnTimeout([impl] { impl->Dispatch(impl->Callbacks.Retry); });
}

TAlsaWatcher::~TAlsaWatcher() {
    // Needed on both paths below: the context does not close the inotify descriptor itself.
    UnwatchFile();
    if (FImpl->Dispatching == 0) return;
    Unwatch();
    FImpl->RetryTimer->stop();
    FImpl->EchoTimer->stop();
    FImpl->NoticeTimer->stop();
    FImpl->Orphaned = true;
    // Ownership is given up first, or the unique_ptr would delete the context while Dispatch is
    // still running in it.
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
    // A period of zero leaves the check off.
    if (checkEvery.count() > 0) impl->CheckTimer->start(checkEvery);
}

// Only the notifiers go; the descriptors stay open. Pending retries, echoes and notices are not
// cancelled.
void TAlsaWatcher::Unwatch() {
    // Qt lets a notifier be destroyed from its own signal.
    for (QSocketNotifier* notifier : FImpl->Notifiers)
        delete notifier;
    FImpl->Notifiers.clear();
    FImpl->CheckTimer->stop();
}

// A new request restarts the timer, so the latest delay replaces one still running.
void TAlsaWatcher::RetryAfter(std::chrono::milliseconds delay) {
    if (HasEventLoop()) FImpl->RetryTimer->start(delay);
}

void TAlsaWatcher::RequestEcho() {
    if (HasEventLoop() && !FImpl->EchoTimer->isActive()) FImpl->EchoTimer->start(0);
}

void TAlsaWatcher::RequestNotice() {
    if (HasEventLoop() && !FImpl->NoticeTimer->isActive()) FImpl->NoticeTimer->start(0);
}

void TAlsaWatcher::WatchForFile(const std::string& path) {
    UnwatchFile();
    if (!HasEventLoop()) return;
    const std::filesystem::path file(path);
    TImpl* impl = FImpl.get();
    impl->FolderWatch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (impl->FolderWatch < 0) return;
    // Events arrive for the folder and carry bare names: for /a/b/sock, /a/b is watched and "sock"
    // compared. A file that already exists is not reported.
    if (::inotify_add_watch(impl->FolderWatch, file.parent_path().c_str(), AppearingEvents) < 0) {
        UnwatchFile();
        return;
    }
    impl->WatchedName = file.filename().string();
    impl->FolderNotifier = new QSocketNotifier(impl->FolderWatch, QSocketNotifier::Read, impl);
    QObject::connect(impl->FolderNotifier, &QSocketNotifier::activated,
                     [impl] { impl->OnFolderEvents(); });
}

void TAlsaWatcher::UnwatchFile() {
    // The notifier goes before its descriptor is closed, so it never watches a closed or reused
    // number. The null and -1 left behind make a repeated call do nothing.
    delete FImpl->FolderNotifier;
    FImpl->FolderNotifier = nullptr;
    if (FImpl->FolderWatch >= 0) ::close(FImpl->FolderWatch);
    FImpl->FolderWatch = -1;
}

} // namespace mm::alsa
