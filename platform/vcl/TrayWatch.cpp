#include "TrayWatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace vcl {
namespace {

constexpr std::string_view NativeEventType = "xcb_generic_event_t";
constexpr const char* ManagerAtomName = "MANAGER";
// _NET_SYSTEM_TRAY_S<screen number>, owned by the tray of that screen.
constexpr std::string_view TraySelectionPrefix = "_NET_SYSTEM_TRAY_S";
constexpr const char* StatusNotifierWatcherService = "org.kde.StatusNotifierWatcher";
constexpr std::uint8_t EventKindMask = 0x7f; // without the "sent by a client" bit
constexpr std::uint8_t LongFormat = 32;

xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool IsTraySelection(xcb_connection_t* connection, xcb_atom_t selection) {
    const auto cookie = xcb_get_atom_name(connection, selection);
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(connection, cookie, nullptr);
    if (!reply) return false;
    const std::string_view name(xcb_get_atom_name_name(reply),
                                static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
    const bool tray = name.starts_with(TraySelectionPrefix);
    std::free(reply);
    return tray;
}

// The announcement goes to the root windows' structure listeners; the
// toolkit's own listening is kept, only ours is added to it.
void ListenOnRoots(xcb_connection_t* connection) {
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem;
         xcb_screen_next(&roots)) {
        const xcb_window_t root = roots.data->root;
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, root), nullptr);
        if (!attributes) continue;
        const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        std::free(attributes);
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    }
    xcb_flush(connection);
}

class TManagerFilter : public QAbstractNativeEventFilter {
public:
    TManagerFilter(xcb_connection_t* connection, std::function<void()> onAppeared)
        : FConnection(connection), FManager(Intern(connection, ManagerAtomName)),
          FOnAppeared(std::move(onAppeared)) {
        ListenOnRoots(connection);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (std::string_view(eventType.constData(), eventType.size()) != NativeEventType)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & EventKindMask) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (client->type != FManager || client->format != LongFormat) return false;
        // data32: time, selection, owner window.
        if (IsTraySelection(FConnection, client->data.data32[1])) FOnAppeared();
        return false;
    }

private:
    xcb_connection_t* FConnection;
    xcb_atom_t FManager;
    std::function<void()> FOnAppeared;
};

// One announcement listener and one bus watcher serve every tray icon of
// the program: each costs round trips to the X server and the bus.
class TSharedWatch {
public:
    TSharedWatch() {
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!gui) return;
        const auto appeared = [this] { Appeared(); };
        // Other platforms (offscreen) may answer the interface without a connection.
        auto* x11 = gui->nativeInterface<QNativeInterface::QX11Application>();
        if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
            Filter = std::make_unique<TManagerFilter>(connection, appeared);
            gui->installNativeEventFilter(Filter.get());
        }
        // Without a session bus there is no StatusNotifier host to wait for.
        if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            Watcher = std::make_unique<QDBusServiceWatcher>(
                StatusNotifierWatcherService, QDBusConnection::sessionBus(),
                QDBusServiceWatcher::WatchForRegistration);
            QObject::connect(Watcher.get(), &QDBusServiceWatcher::serviceRegistered, Watcher.get(),
                             appeared);
        }
    }

    ~TSharedWatch() {
        if (Filter && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(Filter.get());
    }

    // The one for the running application, made for the first icon.
    static std::shared_ptr<TSharedWatch> Get() {
        static std::weak_ptr<TSharedWatch> current;
        std::shared_ptr<TSharedWatch> shared = current.lock();
        if (!shared) {
            shared = std::make_shared<TSharedWatch>();
            current = shared;
        }
        return shared;
    }

    std::vector<std::function<void()>*> Listeners;

private:
    void Appeared() {
        // A listener may go while another one runs.
        const std::vector<std::function<void()>*> listeners = Listeners;
        for (std::function<void()>* listener : listeners)
            if (std::find(Listeners.begin(), Listeners.end(), listener) != Listeners.end())
                (*listener)();
    }

    std::unique_ptr<TManagerFilter> Filter;
    std::unique_ptr<QDBusServiceWatcher> Watcher;
};

} // namespace

struct TTrayWatch::TImpl {
    std::shared_ptr<TSharedWatch> Shared = TSharedWatch::Get();
    std::function<void()> Queued;
    // Guards the queued calls against a watch that ended before they ran.
    std::unique_ptr<QObject> Context = std::make_unique<QObject>();
};

TTrayWatch::TTrayWatch(std::function<void()> onAppeared) : FImpl(std::make_unique<TImpl>()) {
    // Later, so the toolkit has taken the new host up when we look.
    FImpl->Queued = [context = FImpl->Context.get(), onAppeared = std::move(onAppeared)] {
        QTimer::singleShot(0, context, onAppeared);
    };
    FImpl->Shared->Listeners.push_back(&FImpl->Queued);
}

TTrayWatch::~TTrayWatch() {
    std::erase(FImpl->Shared->Listeners, &FImpl->Queued);
}

} // namespace vcl
