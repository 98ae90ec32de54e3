#include "PortalShortcuts.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <cstdlib>
#include <utility>

using TPortalShortcutEntry = QPair<QString, QVariantMap>;
using TPortalShortcutList = QList<TPortalShortcutEntry>;
Q_DECLARE_METATYPE(TPortalShortcutEntry)
Q_DECLARE_METATYPE(TPortalShortcutList)

namespace keyboard {
namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString RequestFolder = QStringLiteral("/org/freedesktop/portal/desktop/request/");
const QString TokenPrefix = QStringLiteral("korvane");
// Request::Response's code for success; 1 is cancelled by the user, 2 other.
constexpr unsigned ResponseSuccess = 0;

void RegisterTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<TPortalShortcutEntry>();
        qDBusRegisterMetaType<TPortalShortcutList>();
        return true;
    }();
    (void)registered;
}

// The request object the portal will create for a call of ours with
// `token`: the caller's unique name without ':' and with '_' for '.'.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService();
    if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return RequestFolder + sender + QLatin1Char('/') + token;
}

QVariantMap ArgumentMap(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value);
    return value.toMap();
}

int ShortcutCount(const QVariant& value) {
    if (!value.canConvert<QDBusArgument>()) return 0;
    return static_cast<int>(qdbus_cast<TPortalShortcutList>(value).size());
}

// The first session's token is the program's name alone: KDE names the
// shortcuts' group in its settings after it, the same at every start.
QString SessionToken(unsigned number) {
    return number <= 1 ? TokenPrefix : TokenPrefix + QString::number(number);
}

// One session: CreateSession, then BindShortcuts, each answered by a
// Response signal on its request object.
class TPortalClient : public QObject {
    Q_OBJECT

public:
    TPortalClient(const std::vector<TPortalShortcut>& shortcuts,
                  TPortalShortcuts::TKeyHandler onKey, TPortalShortcuts::TResultHandler onResult,
                  unsigned number)
        : FBus(QDBusConnection::sessionBus()), FOnKey(std::move(onKey)),
          FOnResult(std::move(onResult)), FToken(SessionToken(number)) {
        for (const TPortalShortcut& shortcut : shortcuts)
            FShortcuts.append({QString::fromStdString(shortcut.Id),
                               QVariantMap{{QStringLiteral("description"),
                                            QString::fromStdString(shortcut.Description)},
                                           {QStringLiteral("preferred_trigger"),
                                            QString::fromStdString(shortcut.PreferredTrigger)}}});
    }

    ~TPortalClient() override { CloseSession(); }

    TPortalState State() const { return FState; }

    // From here on nothing is reported and the desktop has the keys back.
    void Detach() {
        FOnKey = {};
        FOnResult = {};
        FState = TPortalState::Idle;
        CloseSession();
    }

    void Start() {
        if (!FBus.isConnected()) return Finish(false);
        for (const char* signal : {"Activated", "Deactivated"})
            FBus.connect(PortalService, PortalPath, ShortcutsInterface, QString::fromLatin1(signal),
                         this, SLOT(OnKey(QDBusMessage)));
        const QString token = FToken + QStringLiteral("c");
        // The shortcuts go with the session as well: Plasma 5.27 takes them
        // only there.
        Ask(QStringLiteral("CreateSession"), token,
            {QVariant(
                QVariantMap{{QStringLiteral("handle_token"), token},
                            {QStringLiteral("session_handle_token"), FToken},
                            {QStringLiteral("shortcuts"), QVariant::fromValue(FShortcuts)}})});
    }

private slots:
    void OnResponse(const QDBusMessage& message) {
        if (message.path() != FRequestPath || message.arguments().size() < 2) return;
        const unsigned code = message.arguments().at(0).toUInt();
        const QVariantMap results = ArgumentMap(message.arguments().at(1));
        FRequestPath.clear();
        if (code != ResponseSuccess) return Finish(false);
        if (FSessionPath.isEmpty()) return SessionCreated(results);
        Finish(ShortcutCount(results.value(QStringLiteral("shortcuts"))) > 0);
    }

    void OnKey(const QDBusMessage& message) {
        const QList<QVariant> arguments = message.arguments();
        if (FState != TPortalState::Bound || arguments.size() < 2) return;
        if (arguments.at(0).value<QDBusObjectPath>().path() != FSessionPath) return;
        const bool pressed = message.member() == QLatin1String("Activated");
        // A copy: the handler may let go of this client.
        const TPortalShortcuts::TKeyHandler onKey = FOnKey;
        if (onKey) onKey(arguments.at(1).toString().toStdString(), pressed);
    }

    void OnSessionClosed() {
        FSessionPath.clear();
        if (FState == TPortalState::Bound) Finish(false);
    }

private:
    void SessionCreated(const QVariantMap& results) {
        // A string, not an object path, as the interface has always sent it.
        FSessionPath = results.value(QStringLiteral("session_handle")).toString();
        if (FSessionPath.isEmpty()) return Finish(false);
        FBus.connect(PortalService, FSessionPath, SessionInterface, QStringLiteral("Closed"), this,
                     SLOT(OnSessionClosed()));
        // Plasma 5.27 binds them with the session and answers BindShortcuts
        // by opening its shortcut settings: not asked twice.
        if (ShortcutCount(results.value(QStringLiteral("shortcuts"))) >= FShortcuts.size())
            return Finish(true);
        const QString token = FToken + QStringLiteral("b");
        Ask(QStringLiteral("BindShortcuts"), token,
            {QVariant::fromValue(QDBusObjectPath(FSessionPath)), QVariant::fromValue(FShortcuts),
             QString(), QVariant(QVariantMap{{QStringLiteral("handle_token"), token}})});
    }

    // Calls `method` and waits, on the event loop, for its request's Response.
    void Ask(const QString& method, const QString& token, const QList<QVariant>& arguments) {
        // Listening before the call: the answer may come right after the reply.
        Listen(RequestPath(FBus, token));
        QDBusMessage call =
            QDBusMessage::createMethodCall(PortalService, PortalPath, ShortcutsInterface, method);
        call.setArguments(arguments);
        auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* finished) {
                    finished->deleteLater();
                    const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                    if (reply.isError()) return Finish(false);
                    // A portal older than the request-path rule names another.
                    const QString path = reply.value().path();
                    if (!FRequestPath.isEmpty() && path != FRequestPath) Listen(path);
                });
    }

    void Listen(const QString& path) {
        FRequestPath = path;
        FBus.connect(PortalService, path, RequestInterface, QStringLiteral("Response"), this,
                     SLOT(OnResponse(QDBusMessage)));
    }

    void CloseSession() {
        if (FSessionPath.isEmpty() || !FBus.isConnected()) return;
        FBus.call(QDBusMessage::createMethodCall(PortalService, FSessionPath, SessionInterface,
                                                 QStringLiteral("Close")),
                  QDBus::NoBlock);
        FSessionPath.clear();
    }

    void Finish(bool bound) {
        FRequestPath.clear();
        FState = bound ? TPortalState::Bound : TPortalState::Unavailable;
        const TPortalShortcuts::TResultHandler onResult = FOnResult;
        if (onResult) onResult(bound);
    }

    QDBusConnection FBus;
    TPortalShortcuts::TKeyHandler FOnKey;
    TPortalShortcuts::TResultHandler FOnResult;
    TPortalState FState = TPortalState::Binding;
    const QString FToken;
    TPortalShortcutList FShortcuts;
    QString FRequestPath;
    QString FSessionPath;
};

} // namespace

struct TPortalShortcuts::TImpl {
    std::vector<TPortalShortcut> Shortcuts;
    TKeyHandler OnKey;
    TResultHandler OnResult;
    unsigned Sessions = 0;
    std::unique_ptr<TPortalClient> Client;
    // The one let go last. Possibly let go from inside its own handler, so
    // it goes at the next letting go, when it can no longer be running.
    std::unique_ptr<TPortalClient> Retired;

    void LetGo() {
        if (!Client) return;
        Client->Detach();
        Retired = std::move(Client);
    }
};

TPortalShortcuts::TPortalShortcuts(std::vector<TPortalShortcut> shortcuts, TKeyHandler onKey,
                                   TResultHandler onResult)
    : FImpl(std::make_unique<TImpl>()) {
    RegisterTypes();
    FImpl->Shortcuts = std::move(shortcuts);
    FImpl->OnKey = std::move(onKey);
    FImpl->OnResult = std::move(onResult);
}

TPortalShortcuts::~TPortalShortcuts() = default;

void TPortalShortcuts::Bind() {
    const TPortalState state = State();
    if (state == TPortalState::Binding || state == TPortalState::Bound) return;
    FImpl->LetGo();
    // A session token is used once per connection.
    FImpl->Client = std::make_unique<TPortalClient>(FImpl->Shortcuts, FImpl->OnKey, FImpl->OnResult,
                                                    ++FImpl->Sessions);
    FImpl->Client->Start();
}

void TPortalShortcuts::Unbind() {
    FImpl->LetGo();
}

TPortalState TPortalShortcuts::State() const {
    return FImpl->Client ? FImpl->Client->State() : TPortalState::Idle;
}

bool KeysBeyondX11(bool x11ObservationPossible) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !x11ObservationPossible || (wayland && *wayland);
}

} // namespace keyboard

#include "PortalShortcuts.moc"
