// The tray icon on a D-Bus tray (StatusNotifierItem): a stand-in host
// calls the item as the panels do; the wheel reaches the icon, and the item
// answers clicks, properties and introspection as the toolkit's own does.

#include "DesktopMain.h"

#include "platform/vcl/IconConversion.h"
#include "platform/vcl/IconScale.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TrayIcon.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMetaObject>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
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
constexpr const char* IntrospectableInterface = "org.freedesktop.DBus.Introspectable";
constexpr const char* Hint = "Volume 40 %";
constexpr int Notch = 120;

// A picture with something to send: a red square on a clear ground.
vcl::TIconPicture RedSquare() {
    constexpr int Size = vcl::TIconPicture::Size;
    vcl::TIconPicture picture;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
            picture.Rgb.insert(picture.Rgb.end(), {0xFF, 0x00, 0x00});
            picture.Opaque.push_back(inside);
        }
    return picture;
}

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

QString Written(const QVariant& value);

// The items of an opened structure or array, in turn.
QString WrittenItems(const QDBusArgument& argument) {
    QString text;
    while (!argument.atEnd())
        text += Written(argument.asVariant()) + ",";
    return text;
}

// The icon the program's tray icon shows for `picture`, made the toolkit's
// plain way: one whole-pixel picture at each size it offers.
QIcon PlainIcon(const vcl::TIconPicture& picture) {
    QIcon icon;
    for (const int size : vcl::OfferedIconSizes) {
        const vcl::TArgbPicture scaled = vcl::PixelScaled(vcl::ToArgb(picture), size);
        icon.addPixmap(
            QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(scaled.Pixels.data()),
                                      scaled.Width, scaled.Height, QImage::Format_ARGB32)
                                   .copy()));
    }
    return icon;
}

// A value as the host receives it, written out whole with its D-Bus types,
// so two answers compare byte for byte.
QString Written(const QVariant& value) {
    if (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
        return "v(" + Written(value.value<QDBusVariant>().variant()) + ")";
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return "o:" + value.value<QDBusObjectPath>().path();
    if (value.metaType() == QMetaType::fromType<QByteArray>())
        return "ay:" + QString::fromLatin1(value.toByteArray().toHex());
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return QString(value.typeName()) + ":" + value.toString();
    const QDBusArgument argument = value.value<QDBusArgument>();
    QString text = argument.currentSignature() + "[";
    switch (argument.currentType()) {
    case QDBusArgument::StructureType:
        argument.beginStructure();
        text += WrittenItems(argument);
        argument.endStructure();
        break;
    case QDBusArgument::ArrayType:
        argument.beginArray();
        text += WrittenItems(argument);
        argument.endArray();
        break;
    case QDBusArgument::MapType:
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            text += Written(argument.asVariant()) + "=";
            text += Written(argument.asVariant()) + ",";
            argument.endMapEntry();
        }
        argument.endMap();
        break;
    default:
        text += Written(argument.asVariant());
        break;
    }
    return text + "]";
}

// Each property of a GetAll answer, written out.
std::map<std::string, std::string> WrittenProperties(const QDBusMessage& reply) {
    std::map<std::string, std::string> properties;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return properties;
    const QDBusArgument map = reply.arguments().front().value<QDBusArgument>();
    map.beginMap();
    while (!map.atEnd()) {
        QString name;
        QDBusVariant value;
        map.beginMapEntry();
        map >> name >> value;
        map.endMapEntry();
        properties[name.toStdString()] = Written(value.variant()).toStdString();
    }
    map.endMap();
    return properties;
}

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
        FIcon->SetIcon(RedSquare());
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
        return CallItem(FItem, interface, method, arguments);
    }

    QDBusMessage CallItem(const QString& item, const char* interface, const char* method,
                          const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(item, ItemPath, interface, method);
        call.setArguments(arguments);
        QDBusPendingCall pending = FHost.asyncCall(call);
        EXPECT_TRUE(ProcessUntil([&] { return pending.isFinished(); }, BusTimeout))
            << method << " got no answer";
        return pending.reply();
    }

    // The item that registers while `show` runs.
    QString NewItem(const std::function<void()>& show) {
        const QStringList before = FWatcher.items();
        show();
        QString added;
        ProcessUntil(
            [&] {
                for (const QString& item : FWatcher.items())
                    if (!before.contains(item)) added = item;
                return !added.isEmpty();
            },
            BusTimeout);
        return added;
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
        // GNOME's AppIndicator hosts and xfce4-panel: a step a notch, down positive.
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

// Hosts that read the item whole (xfce4-panel's tray) and hosts that read
// it property by property must see what the toolkit's own item would show,
// but for two differences hosts need: an icon without a menu names none
// (lxqt-panel and xfce4-panel would take the toolkit's "/NO_DBUSMENU" for a
// menu and never send ContextMenu), and one without a hint has no title
// (lxqt-panel shows the title in the hint's place).
TEST_F(StatusNotifier, AnswersAsTheToolkitsOwnItemDoes) {
    vcl::TPopupMenu menu;
    menu.Add("Exit");
    for (const bool withMenu : {false, true}) {
        SCOPED_TRACE(withMenu ? "with a menu" : "without a menu");
        // The fixture's icon has none; this one is made as the program makes its own.
        std::optional<vcl::TTrayIcon> menuIcon;
        QString ourItem = FItem;
        if (withMenu) {
            ourItem = NewItem([&] {
                menuIcon.emplace();
                menuIcon->SetIcon(RedSquare());
                menuIcon->SetHint(Hint);
                menuIcon->SetPopupMenu(&menu);
                menuIcon->SetActive(true);
            });
        }
        QSystemTrayIcon plain(PlainIcon(RedSquare()));
        plain.setToolTip(Hint);
        if (withMenu) plain.setContextMenu(static_cast<QMenu*>(menu.NativeMenu()));
        const QString own = NewItem([&] { plain.show(); });
        ASSERT_FALSE(ourItem.isEmpty());
        ASSERT_FALSE(own.isEmpty()) << "the toolkit's own icon did not register";

        std::map<std::string, std::string> ours =
            WrittenProperties(CallItem(ourItem, PropertiesInterface, "GetAll", {ItemInterface}));
        std::map<std::string, std::string> toolkits =
            WrittenProperties(CallItem(own, PropertiesInterface, "GetAll", {ItemInterface}));
        ASSERT_FALSE(toolkits.empty());
        EXPECT_EQ(toolkits["Menu"], withMenu ? "o:/MenuBar" : "o:/NO_DBUSMENU");
        if (!withMenu) {
            EXPECT_FALSE(ours.count("Menu")) << "an icon without a menu names one";
            toolkits.erase("Menu");
        }
        for (const auto& [name, value] : toolkits) {
            const auto found = ours.find(name);
            ASSERT_NE(found, ours.end()) << name << " is missing from GetAll";
            EXPECT_EQ(found->second, value) << name << " differs in GetAll";
            const QDBusMessage one = CallItem(ourItem, PropertiesInterface, "Get",
                                              {ItemInterface, QString::fromStdString(name)});
            ASSERT_FALSE(one.arguments().isEmpty()) << name << ": no answer to Get";
            EXPECT_EQ(
                Written(one.arguments().front().value<QDBusVariant>().variant()).toStdString(),
                value)
                << name << " differs in Get";
        }
        for (const auto& [name, value] : ours)
            EXPECT_TRUE(toolkits.count(name)) << name << " is not the toolkit's";

        const QDBusMessage ourText = CallItem(ourItem, IntrospectableInterface, "Introspect", {});
        const QDBusMessage toolkitsText = CallItem(own, IntrospectableInterface, "Introspect", {});
        ASSERT_FALSE(toolkitsText.arguments().isEmpty());
        ASSERT_FALSE(ourText.arguments().isEmpty());
        EXPECT_EQ(ourText.arguments().front().toString().toStdString(),
                  toolkitsText.arguments().front().toString().toStdString());
    }

    EXPECT_FALSE(Property("Title").toString().isEmpty());
    FIcon->SetHint("");
    EXPECT_EQ(Property("Title").toString(), QString()) << "an icon without a hint has a title";
}

} // namespace
} // namespace vcltest

#include "StatusNotifierTest.moc"
