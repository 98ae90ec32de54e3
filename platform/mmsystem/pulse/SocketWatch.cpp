#include "SocketWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <filesystem>

namespace mm::pulse {
namespace {

constexpr std::uint32_t FolderEvents =
    IN_CREATE | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t ArrivalEvents = IN_CREATE | IN_MOVED_TO | IN_ATTRIB;

} // namespace

struct TSocketWatch::TImpl : QObject {
    std::function<void()> Appeared;
    std::filesystem::path Target;
    std::filesystem::path Folder; // watched: Target's folder or the nearest above that exists
    int Inotify = -1;
    int Descriptor = -1;
    QSocketNotifier* Notifier = nullptr;
    int Dispatching = 0;
    bool Orphaned = false;

    ~TImpl() override {
        if (Inotify >= 0) close(Inotify);
    }

    // The first folder on the way down to Target that does not exist yet,
    // or Target itself: what an arrival in Folder must be named.
    std::filesystem::path Awaited() const {
        const auto relative = Target.lexically_relative(Folder);
        return relative.empty() ? Target.filename() : *relative.begin();
    }

    void Arm() {
        if (Descriptor >= 0) inotify_rm_watch(Inotify, Descriptor);
        Descriptor = -1;
        std::error_code ignored;
        Folder = Target.parent_path();
        while (!Folder.empty() && !std::filesystem::is_directory(Folder, ignored))
            Folder = Folder.parent_path();
        if (Folder.empty()) return;
        Descriptor = inotify_add_watch(Inotify, Folder.c_str(), FolderEvents);
    }

    void OnReadable() {
        alignas(inotify_event) std::array<char, 4096> buffer{};
        bool arrived = false;
        bool rearm = false;
        const std::string awaited = Awaited().string();
        const bool awaitingTarget = Folder == Target.parent_path();
        for (;;) {
            const ssize_t length = read(Inotify, buffer.data(), buffer.size());
            if (length <= 0) break;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                // A watch given up earlier reports that it ended; only ours counts.
                if (event->wd != Descriptor) continue;
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) rearm = true;
                if (!(event->mask & ArrivalEvents) || event->len == 0 || event->name != awaited)
                    continue;
                if (awaitingTarget)
                    arrived = true;
                else
                    rearm = true; // a folder on the way came into being
            }
        }
        if (rearm) {
            Arm();
            // What came into being below the new folder before it was watched.
            std::error_code ignored;
            arrived = arrived || std::filesystem::exists(Target, ignored);
        }
        if (!arrived) return;
        ++Dispatching;
        Appeared();
        --Dispatching;
    }
};

TSocketWatch::TSocketWatch(std::function<void()> appeared) : FImpl(std::make_unique<TImpl>()) {
    FImpl->Appeared = std::move(appeared);
}

TSocketWatch::~TSocketWatch() {
    if (FImpl->Dispatching == 0) return;
    Stop();
    FImpl->Orphaned = true;
    FImpl.release()->deleteLater();
}

bool TSocketWatch::Watch(const std::string& path) {
    Stop();
    if (!QCoreApplication::instance() || path.empty()) return false;
    TImpl* impl = FImpl.get();
    if (impl->Inotify < 0) impl->Inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (impl->Inotify < 0) return false;
    impl->Target = std::filesystem::absolute(path).lexically_normal();
    impl->Arm();
    if (impl->Descriptor < 0) return false;
    impl->Notifier = new QSocketNotifier(impl->Inotify, QSocketNotifier::Read, impl);
    QObject::connect(impl->Notifier, &QSocketNotifier::activated, [impl] {
        if (!impl->Orphaned) impl->OnReadable();
    });
    return true;
}

void TSocketWatch::Stop() {
    TImpl* impl = FImpl.get();
    if (impl->Notifier) {
        impl->Notifier->setEnabled(false);
        impl->Notifier->deleteLater();
        impl->Notifier = nullptr;
    }
    if (impl->Descriptor >= 0) inotify_rm_watch(impl->Inotify, impl->Descriptor);
    impl->Descriptor = -1;
    // Events queued for the old watch must not count for a new one.
    if (impl->Inotify >= 0) {
        std::array<char, 4096> drain{};
        while (read(impl->Inotify, drain.data(), drain.size()) > 0) {
        }
    }
}

} // namespace mm::pulse
