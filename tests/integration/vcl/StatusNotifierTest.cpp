// The tray icon on a D-Bus tray (StatusNotifierItem): a stand-in host
// calls the item as KDE's panel does; the wheel reaches the icon, and the
// toolkit still answers the clicks and the icon's properties.

#include "DesktopMain.h"

#include "platform/vcl/TrayIcon.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMetaObject>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <vector>

namespace vcltest {
namespace {

using namespace std::chrono_literals;

constexpr auto BusTimeout = 10s;
constexpr const char* WatcherService = "org.kde.StatusNotifierWatcher";
constexpr const char* WatcherPath = "/StatusNotifierWatcher";
constexpr const char* ItemPath = "/StatusNotifierItem";
constexpr const char* ItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* PropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* Hint = "Volume 40 %";
constexpr int Notch = 120;

// A watcher with a host, as the panel runs it. It answers from a thread
// of its own: the toolkit asks it while it makes the tray icon.
class TWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const {
        std::lock_guard lock(FMutex);
        return FItems;
    }

public slots:
    void RegisterStatusNotifierItem(const QString& service) {
        {
            std::lock_guard lock(FMutex);
            FItems << service;
        }
        emit StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    mutable std::mutex FMutex;
    QStringList FItems;
};

struct TReading {
    int Delta;
    const char* Orientation;
    std::vector<int> Wheel;
};

class StatusNotifier : public ::testing::Test {
protected:
    void SetUp() override {
        FThread.start();
        FWatcher.moveToThread(&FThread);
        bool served = false;
        QMetaObject::invokeMethod(
            &FWatcher,
            [&] {
                auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "watcher");
                served =
                    bus.registerService(WatcherService) &&
                    bus.registerObject(WatcherPath, &FWatcher, QDBusConnection::ExportAllContents);
            },
            Qt::BlockingQueuedConnection);
        ASSERT_TRUE(served) << "the stand-in watcher is not on the bus";

        FIcon.emplace();
        FIcon->OnWheel = [this](int delta) { FWheel.push_back(delta); };
        FIcon->OnClick = [this](vcl::TMouseButton button, int, int) { FClicks.push_back(button); };
        FIcon->SetIcon(vcl::TIconPicture{});
        FIcon->SetHint(Hint);
        FIcon->SetActive(true);
        ASSERT_TRUE(ProcessUntil([&] { return !FWatcher.items().isEmpty(); }, BusTimeout))
            << "the icon did not register with the watcher";
        FItem = FWatcher.items().front();
    }

    void TearDown() override {
        FIcon.reset();
        FThread.quit();
        FThread.wait();
    }

    // Calls the item as the host does and waits for its answer.
    QDBusMessage Call(const char* interface, const char* method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(FItem, ItemPath, interface, method);
        call.setArguments(arguments);
        QDBusPendingCall pending = FHost.asyncCall(call);
        EXPECT_TRUE(ProcessUntil([&] { return pending.isFinished(); }, BusTimeout))
            << method << " got no answer";
        return pending.reply();
    }

    QVariant Property(const char* name) {
        const QDBusMessage reply = Call(PropertiesInterface, "Get", {ItemInterface, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return reply.arguments().front().value<QDBusVariant>().variant();
    }

    QThread FThread;
    TWatcher FWatcher;
    QDBusConnection FHost = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "host");
    std::optional<vcl::TTrayIcon> FIcon;
    QString FItem;
    std::vector<int> FWheel;
    std::vector<vcl::TMouseButton> FClicks;
};

TEST_F(StatusNotifier, TheHostsScrollTurnsTheIconsWheel) {
    const TReading readings[] = {
        {Notch, "vertical", {Notch}},
        {-Notch, "vertical", {-Notch}},
        {2 * Notch, "Vertical", {2 * Notch}},
        // KDE's smooth scrolling comes in parts of a notch.
        {15, "Vertical", {15}},
        // GNOME's AppIndicator hosts: a step a notch, down positive.
        {1, "vertical", {-Notch}},
        {-1, "vertical", {Notch}},
        {Notch, "horizontal", {}},
        {0, "vertical", {}},
    };
    for (const TReading& reading : readings) {
        FWheel.clear();
        const QDBusMessage reply =
            Call(ItemInterface, "Scroll", {reading.Delta, QString(reading.Orientation)});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
        EXPECT_EQ(FWheel, reading.Wheel) << reading.Delta << " " << reading.Orientation;
    }
}

TEST_F(StatusNotifier, TheToolkitStillAnswersClicksAndProperties) {
    Call(ItemInterface, "Activate", {10, 20});
    Call(ItemInterface, "SecondaryActivate", {10, 20});
    EXPECT_EQ(FClicks, (std::vector{vcl::TMouseButton::mbLeft, vcl::TMouseButton::mbMiddle}));

    EXPECT_EQ(Property("Status").toString(), "Active");
    const QVariant pixmap = Property("IconPixmap");
    ASSERT_TRUE(pixmap.canConvert<QDBusArgument>());
    EXPECT_EQ(pixmap.value<QDBusArgument>().currentSignature(), "a(iiay)");
    // (icon name, pictures, title, text): the title is the hint.
    const QVariant tip = Property("ToolTip");
    ASSERT_TRUE(tip.canConvert<QDBusArgument>());
    const QDBusArgument tipArgument = tip.value<QDBusArgument>();
    EXPECT_EQ(tipArgument.currentSignature(), "(sa(iiay)ss)");
    QString iconName, title, text;
    tipArgument.beginStructure();
    tipArgument >> iconName;
    tipArgument.beginArray();
    while (!tipArgument.atEnd()) {
        int width = 0, height = 0;
        QByteArray pixels;
        tipArgument.beginStructure();
        tipArgument >> width >> height >> pixels;
        tipArgument.endStructure();
    }
    tipArgument.endArray();
    tipArgument >> title >> text;
    tipArgument.endStructure();
    EXPECT_EQ(title, Hint);
}

} // namespace
} // namespace vcltest

#include "StatusNotifierTest.moc"
