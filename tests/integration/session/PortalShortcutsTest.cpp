// The shortcuts portal's client against a stand-in portal that answers as
// the interface's published description has it (CreateSession and
// BindShortcuts, each answered by a Request's Response; Activated and
// Deactivated; Session.Close), on a session bus of the test's own. The
// stand-in can answer as Plasma 5.27 does, refuse, bind nothing, or not be
// there at all; the real KDE stack is the end-to-end tests'.

#include "platform/keyboard/PortalShortcuts.h"
#include "SessionBus.h"
#include "Wait.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

using TEntry = QPair<QString, QVariantMap>;
using TEntryList = QList<TEntry>;
Q_DECLARE_METATYPE(TEntry)
Q_DECLARE_METATYPE(TEntryList)

namespace {

using namespace std::chrono_literals;
using keyboard::TPortalState;

constexpr auto AnswerTimeout = 5s;
const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString DesktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
std::string BusAddress;

bool ProcessUntil(const std::function<bool()>& condition) {
    return support::WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        AnswerTimeout, 10ms);
}

// Waits on a condition that is just elapsed time, to give unwanted messages a chance to arrive.
// AnswerTimeout still caps it, so a time above 5 s would be cut short.
void ProcessFor(std::chrono::milliseconds time) {
    ProcessUntil([start = std::chrono::steady_clock::now(), time] {
        return std::chrono::steady_clock::now() - start >= time;
    });
}

enum class TAnswer {
    Binds,             // BindShortcuts binds every shortcut
    BindsWithSession,  // CreateSession's results list them already (Plasma 5.27)
    Refuses,           // BindShortcuts' Response is 1, cancelled by the user
    BindsNothing,      // success with an empty list
    NoShortcutsPortal, // the service is there without the interface
};

// The portal front end as its published interface XML has it, on a connection of its own.
class TStandInPortal : public QDBusVirtualObject {
public:
    // The separate named connection gives the portal its own bus name, so messages between it and
    // the client really cross the bus. The entry types must be registered before they can be sent
    // or read.
    explicit TStandInPortal(TAnswer answer)
        : FAnswer(answer), FBus(QDBusConnection::connectToBus(QString::fromStdString(BusAddress),
                                                              QStringLiteral("stand-in"))) {
        qDBusRegisterMetaType<TEntry>();
        qDBusRegisterMetaType<TEntryList>();
        FBus.registerVirtualObject(DesktopPath, this, QDBusConnection::SubPath);
        // The name is claimed after the object is in place, so whoever finds the service also
        // finds the object.
        FBus.registerService(Service);
    }
    ~TStandInPortal() override {
        FBus.unregisterService(Service);
        FBus.unregisterObject(DesktopPath, QDBusConnection::UnregisterTree);
        // Connections are kept by name, so this one has to be dropped for the next test's portal
        // to open a new one.
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
    }

    QString introspect(const QString&) const override { return {}; }

    // Plays both portal methods and Session.Close. A portal call gets two answers: the reply with
    // the request's path at once, and the outcome later as that request's Response signal.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        const QString method = message.member();
        if (message.interface() == QLatin1String("org.freedesktop.portal.Session") &&
            method == QLatin1String("Close")) {
            Closed.push_back(message.path());
            FBus.send(message.createReply());
            return true;
        }
        // False tells Qt that the object does not handle the call, which is how a service without
        // the shortcuts interface looks to the client.
        if (message.interface() != ShortcutsInterface || FAnswer == TAnswer::NoShortcutsPortal)
            return false;
        // Both methods take their options as the last argument, though the number of arguments
        // before it differs.
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().last());
        // Request paths follow from the caller's bus name and token: ":1.42" becomes "1_42", and
        // with the token "t" the path ends in "/request/1_42/t". The client can therefore work out
        // the path itself and listen for the Response before it calls.
        const QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString request = DesktopPath + QStringLiteral("/request/") + sender +
                                QLatin1Char('/') +
                                options.value(QStringLiteral("handle_token")).toString();
        FBus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        if (method == QLatin1String("CreateSession")) {
            Session = DesktopPath + QStringLiteral("/session/") + sender + QLatin1Char('/') +
                      options.value(QStringLiteral("session_handle_token")).toString();
            // Counted for every kind of answer, since the client should offer its shortcuts here
            // whether or not the desktop binds them with the session. A missing option counts as
            // 0.
            SessionShortcuts =
                qdbus_cast<TEntryList>(options.value(QStringLiteral("shortcuts"))).size();
            QVariantMap results{{QStringLiteral("session_handle"), Session}};
            if (FAnswer == TAnswer::BindsWithSession)
                results.insert(QStringLiteral("shortcuts"),
                               QVariant::fromValue(Described(qdbus_cast<TEntryList>(
                                   options.value(QStringLiteral("shortcuts"))))));
            Respond(request, 0, results);
        } else if (method == QLatin1String("BindShortcuts")) {
            // Bound keeps what the client asked for, even when the Response reports fewer; with
            // BindsNothing it holds two entries while the reported list is empty.
            Bound = qdbus_cast<TEntryList>(message.arguments().at(1));
            const TEntryList bound = FAnswer == TAnswer::BindsNothing ? TEntryList() : Bound;
            // A refusal still carries the full list, so the client has to go by the code and
            // cannot take a filled list as success.
            Respond(request, FAnswer == TAnswer::Refuses ? 1 : 0,
                    {{QStringLiteral("shortcuts"), QVariant::fromValue(Described(bound))}});
        }
        return true;
    }

    // What the desktop sends on a key of a shortcut; another session's
    // path stands for another program's.
    void Key(const QString& id, bool pressed, const std::optional<QString>& session = {}) {
        QDBusMessage signal = QDBusMessage::createSignal(DesktopPath, ShortcutsInterface,
                                                         pressed ? QStringLiteral("Activated")
                                                                 : QStringLiteral("Deactivated"));
        // The signal's arguments are, in order, the session, the shortcut's ID, a timestamp and
        // options; the timestamp is a fixed 1.
        signal << QVariant::fromValue(QDBusObjectPath(session.value_or(Session))) << id
               << qulonglong{1} << QVariantMap();
        FBus.send(signal);
    }

    void CloseSession() {
        FBus.send(QDBusMessage::createSignal(
            Session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed")));
    }

    QString Session;
    int SessionShortcuts = 0;
    TEntryList Bound;
    std::vector<QString> Closed;

private:
    // Turns requested shortcuts into reported ones: the description is kept, and the preferred
    // trigger comes back as the trigger description, as if the desktop had granted each
    // suggestion.
    static TEntryList Described(const TEntryList& asked) {
        TEntryList described;
        for (const TEntry& entry : asked)
            described.append({entry.first,
                              {{QStringLiteral("description"), entry.second.value("description")},
                               {QStringLiteral("trigger_description"),
                                entry.second.value("preferred_trigger")}}});
        return described;
    }

    // After the method's reply, as a portal does.
    void Respond(const QString& request, uint code, const QVariantMap& results) {
        // Runs on a later pass of the event loop, when handleMessage has returned and its locals
        // are gone, hence the captures by value.
        QTimer::singleShot(0, [this, request, code, results] {
            QDBusMessage response = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            response << code << results;
            FBus.send(response);
        });
    }

    const TAnswer FAnswer;
    QDBusConnection FBus;
};

struct TKey {
    std::string Id;
    bool Pressed;
    bool operator==(const TKey&) const = default;
};

class PortalShortcuts : public testing::Test {
protected:
    // Two shortcuts are enough to tell a full list from an empty one and one ID from another. The
    // callbacks only record, so the tests can compare order and number.
    PortalShortcuts()
        : Client(
              {{"mute", "Mute", "CTRL+SHIFT+M"}, {"preset1", "Preset 1", "CTRL+SHIFT+F1"}},
              [this](const std::string& id, bool pressed) {
                  Keys.push_back({id, pressed});
              },
              [this](bool bound) { Results.push_back(bound); }) {}

    // True for any answer, a refusal included; the tests look at Results for which it was.
    bool Answered() {
        return ProcessUntil([&] { return !Results.empty(); });
    }

    keyboard::TPortalShortcuts Client;
    std::vector<TKey> Keys;
    std::vector<bool> Results;
};

struct TBindCase {
    const char* Name;
    TAnswer Answer;
    bool Bound;
    bool AsksBind; // whether BindShortcuts was called
};

// BindsWithTheSession is the one success without a BindShortcuts call: its shortcuts are already
// listed in CreateSession's results, so asking again would be wrong.
const TBindCase BindCases[] = {
    {"Binds", TAnswer::Binds, true, true},
    {"BindsWithTheSession", TAnswer::BindsWithSession, true, false},
    {"Refuses", TAnswer::Refuses, false, true},
    {"BindsNothing", TAnswer::BindsNothing, false, true},
    {"HasNoShortcutsPortal", TAnswer::NoShortcutsPortal, false, false},
};

class PortalAnswers : public PortalShortcuts, public testing::WithParamInterface<TBindCase> {};

TEST_P(PortalAnswers, BindsOnlyWhatTheDesktopReportsBound) {
    const TBindCase& c = GetParam();
    TStandInPortal portal(c.Answer);
    Client.Bind();
    // No events have been processed since Bind, so the answer cannot have arrived yet, whatever
    // the portal does.
    EXPECT_EQ(Client.State(), TPortalState::Binding);
    ASSERT_TRUE(Answered()) << "no answer";
    EXPECT_EQ(Results, std::vector<bool>{c.Bound});
    EXPECT_EQ(Client.State(), c.Bound ? TPortalState::Bound : TPortalState::Unavailable);
    // This portal turned the calls away before recording anything, so there is nothing more to
    // compare.
    if (c.Answer == TAnswer::NoShortcutsPortal) return;
    // Both ways of binding carry the shortcuts, with their suggested triggers.
    EXPECT_EQ(portal.SessionShortcuts, 2);
    ASSERT_EQ(portal.Bound.size(), c.AsksBind ? 2 : 0);
    if (c.AsksBind) {
        EXPECT_EQ(portal.Bound[0].first, QStringLiteral("mute"));
        EXPECT_EQ(portal.Bound[1].second.value("preferred_trigger").toString(),
                  QStringLiteral("CTRL+SHIFT+F1"));
    }
}

// The row's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Desktop, PortalAnswers, testing::ValuesIn(BindCases),
                         [](const auto& info) { return info.param.Name; });

TEST_F(PortalShortcuts, WithoutAPortalOnTheBusTheAnswerIsUnavailable) {
    Client.Bind();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Results, std::vector<bool>{false});
    EXPECT_EQ(Client.State(), TPortalState::Unavailable);
}

TEST_F(PortalShortcuts, PressesAndReleasesOfItsOwnSessionArriveUntilUnbound) {
    TStandInPortal portal(TAnswer::Binds);
    Client.Bind();
    ASSERT_TRUE(Answered());
    portal.Key("mute", true);
    portal.Key("mute", true); // auto-repeat
    // Another session's key is sent before the final release. The bus keeps one sender's messages
    // in order, so once the release is here this one has arrived too, and its absence from Keys
    // means it was ignored.
    portal.Key("preset1", true, DesktopPath + QStringLiteral("/session/another/s"));
    portal.Key("mute", false);
    ASSERT_TRUE(ProcessUntil([&] { return Keys.size() >= 3; }));
    // Three calls end the wait above; this leaves time for a fourth to show itself.
    ProcessFor(100ms);
    EXPECT_EQ(Keys, (std::vector<TKey>{{"mute", true}, {"mute", true}, {"mute", false}}));

    Client.Unbind();
    EXPECT_EQ(Client.State(), TPortalState::Idle);
    // Unbind makes the client Idle at once, but its Close call reaches the portal only when events
    // are processed.
    ASSERT_TRUE(ProcessUntil([&] { return !portal.Closed.empty(); })) << "the session stays open";
    EXPECT_EQ(portal.Closed.front(), portal.Session);
    portal.Key("mute", true);
    ProcessFor(100ms);
    EXPECT_EQ(Keys.size(), 3u) << "a key arrived after the session closed";
}

TEST_F(PortalShortcuts, ASessionTheDesktopClosesIsReportedAndBindsAgainOnAsking) {
    TStandInPortal portal(TAnswer::Binds);
    Client.Bind();
    ASSERT_TRUE(Answered());
    portal.CloseSession();
    // The loss comes through the same callback as the first answer, as a second result of false.
    ASSERT_TRUE(ProcessUntil([&] { return Results.size() == 2; }));
    EXPECT_EQ(Results, (std::vector<bool>{true, false}));
    EXPECT_EQ(Client.State(), TPortalState::Unavailable);
    // Binding again is up to the caller. Results is not cleared, so the new answer is the third
    // entry.
    Client.Bind();
    ASSERT_TRUE(ProcessUntil([&] { return Results.size() == 3; }));
    EXPECT_EQ(Client.State(), TPortalState::Bound);
}

} // namespace

// The bus has to run before the application and the tests, which connect to it through the
// environment or BusAddress. The inner scope ends the application first and the bus next, so the
// folder is removed only when neither uses it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string folder = "/tmp/korvane-portal.XXXXXX";
    // mkdtemp replaces the X characters in place, so from here on folder holds the real path.
    if (!mkdtemp(folder.data())) return 1;
    int result = 1;
    {
        const support::TSessionBus bus(folder, support::TBusActivation::None);
        BusAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        QCoreApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(folder);
    return result;
}
