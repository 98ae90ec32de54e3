#include "DesktopNotice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace session {
namespace {

const QString NotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString NotificationsInterface = QStringLiteral("org.freedesktop.Notifications");
// The desktop's usual time before a notification closes.
constexpr std::int32_t DesktopExpiry = -1;

} // namespace

struct TDesktopNotice::TImpl {
    QString Application;
    // What the desktop calls the notification shown last; 0 before the first.
    std::uint32_t Id = 0;
    // Owns the call the desktop has not answered yet; none while idle.
    std::unique_ptr<QObject> Waiting;
    // The call answered last, whose signal may still be running.
    std::unique_ptr<QObject> Answered;
    std::optional<TNotice> Next;

    void Send(const TNotice& notice) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        QVariantMap hints;
        if (notice.Value >= 0) hints.insert(QStringLiteral("value"), notice.Value);
        QDBusMessage call =
            QDBusMessage::createMethodCall(NotificationsService, NotificationsPath,
                                           NotificationsInterface, QStringLiteral("Notify"));
        call << Application << static_cast<uint>(Id) << QString::fromStdString(notice.Icon)
             << QString::fromStdString(notice.Summary) << QString::fromStdString(notice.Body)
             << QStringList() << hints << DesktopExpiry;
        Waiting = std::make_unique<QObject>();
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), Waiting.get());
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, Waiting.get(),
                         [this](QDBusPendingCallWatcher* finished) { TakeAnswer(*finished); });
    }

    void TakeAnswer(const QDBusPendingCall& call) {
        const QDBusPendingReply<uint> reply = call;
        // A desktop without the service keeps the last id: nothing was shown.
        if (!reply.isError()) Id = reply.value();
        // Inside the watcher's own signal: it goes with the next answer.
        Answered = std::move(Waiting);
        if (!Next) return;
        const TNotice next = std::move(*Next);
        Next.reset();
        Send(next);
    }
};

TDesktopNotice::TDesktopNotice(std::string applicationName) : FImpl(std::make_unique<TImpl>()) {
    FImpl->Application = QString::fromStdString(applicationName);
}

TDesktopNotice::~TDesktopNotice() = default;

void TDesktopNotice::Show(const TNotice& notice) {
    // The id of the one shown comes with the desktop's answer.
    if (FImpl->Waiting)
        FImpl->Next = notice;
    else
        FImpl->Send(notice);
}

} // namespace session
