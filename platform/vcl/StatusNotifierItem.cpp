#include "StatusNotifierItem.h"

#include <QByteArray>
#include <QChildEvent>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QEvent>
#include <QMetaClassInfo>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstring>
#include <iterator>
#include <vector>

namespace vcl {
namespace {

constexpr const char* ItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* InterfaceKey = "D-Bus Interface";
constexpr const char* PlatformIconClass = "QPlatformSystemTrayIcon";
constexpr const char* Vertical = "vertical";
// The wheel's delta for one notch.
constexpr int WheelNotch = 120;

// Hosts speak the call in two ways. KDE's panel sends the wheel's own
// delta, "Vertical", 120 a notch with up positive (smooth scrolling in
// smaller parts). GNOME's AppIndicator extension and xfce4-panel's tray,
// like libappindicator hosts, send "vertical" and one step a notch with
// down positive: a step smaller than a notch in that spelling is one of those.
int WheelDeltaOf(int delta, const QString& orientation) {
    const bool appIndicatorStep = orientation == QLatin1String(Vertical) && delta != 0 &&
                                  delta > -WheelNotch && delta < WheelNotch;
    if (!appIndicatorStep) return delta;
    return delta > 0 ? -WheelNotch : WheelNotch;
}

// The toolkit's platform icon is no child of the tray icon object; it shows
// itself while it is made, when it takes its D-Bus adaptor as a child.
class TPlatformIconCatch : public QObject {
public:
    QPointer<QObject> Caught;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!Caught && event->type() == QEvent::ChildAdded && watched->inherits(PlatformIconClass))
            Caught = watched;
        return QObject::eventFilter(watched, event);
    }
};

QDBusAbstractAdaptor* ItemAdaptorOf(QObject* platformIcon) {
    for (QObject* child : platformIcon->children()) {
        auto* adaptor = qobject_cast<QDBusAbstractAdaptor*>(child);
        if (!adaptor) continue;
        const QMetaObject* meta = adaptor->metaObject();
        const int key = meta->indexOfClassInfo(InterfaceKey);
        if (key >= 0 && QByteArray(meta->classInfo(key).value()) == ItemInterface) return adaptor;
    }
    return nullptr;
}

} // namespace

// The toolkit's item keeps its pictures and tool tip in types of its own.
// These carry its values and write them with its own marshalling, so they
// reach the host as the toolkit's bytes under the toolkit's signature.
template <int Kind> struct TToolkitValue {
    // Learnt from the toolkit's item before the first value is made.
    static inline QMetaType Type;
    QVariant Value = Type.isValid() ? QVariant(Type) : QVariant();
};
using TItemPictures = TToolkitValue<0>;
using TItemToolTip = TToolkitValue<1>;

template <int Kind>
QDBusArgument& operator<<(QDBusArgument& argument, const TToolkitValue<Kind>& value) {
    QDBusMetaType::marshall(argument, value.Value.metaType(), value.Value.constData());
    return argument;
}

// The properties are read only: nothing is ever read into one.
template <int Kind>
const QDBusArgument& operator>>(const QDBusArgument& argument, TToolkitValue<Kind>&) {
    return argument;
}

// Our value types take the toolkit's, once, before any property is read.
bool LearnToolkitTypes(const QObject& toolkit) {
    const QMetaObject* meta = toolkit.metaObject();
    const int pictures = meta->indexOfProperty("IconPixmap");
    const int tip = meta->indexOfProperty("ToolTip");
    if (pictures < 0 || tip < 0) return false;
    if (!TItemPictures::Type.isValid()) {
        TItemPictures::Type = meta->property(pictures).metaType();
        TItemToolTip::Type = meta->property(tip).metaType();
        qDBusRegisterMetaType<TItemPictures>();
        qDBusRegisterMetaType<TItemToolTip>();
    }
    return true;
}

// An adaptor for the same interface on the same object takes the
// interface's calls over from the toolkit's adaptor; this one hands every
// call but Scroll, every property and every signal on to it, each property
// in the toolkit's own type.
class TScrollAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString AttentionIconName READ attentionIconName)
    Q_PROPERTY(TItemPictures AttentionIconPixmap READ attentionIconPixmap)
    Q_PROPERTY(QString AttentionMovieName READ attentionMovieName)
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(TItemPictures IconPixmap READ iconPixmap)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QString OverlayIconName READ overlayIconName)
    Q_PROPERTY(TItemPictures OverlayIconPixmap READ overlayIconPixmap)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(TItemToolTip ToolTip READ toolTip)

public:
    TScrollAdaptor(QObject* item, QDBusAbstractAdaptor* toolkit, TItemRouting routing)
        : QDBusAbstractAdaptor(item), FToolkit(toolkit), FRouting(std::move(routing)) {
        for (const char* signal : {SIGNAL(NewAttentionIcon()), SIGNAL(NewIcon()),
                                   SIGNAL(NewOverlayIcon()), SIGNAL(NewMenu()), SIGNAL(NewTitle()),
                                   SIGNAL(NewToolTip()), SIGNAL(NewStatus(QString))})
            connect(toolkit, signal, this, signal);
    }

    QString attentionIconName() const { return Of("AttentionIconName").toString(); }
    TItemPictures attentionIconPixmap() const { return {Of("AttentionIconPixmap")}; }
    QString attentionMovieName() const { return Of("AttentionMovieName").toString(); }
    QString category() const { return Of("Category").toString(); }
    QString iconName() const { return Of("IconName").toString(); }
    TItemPictures iconPixmap() const { return {Of("IconPixmap")}; }
    QString id() const { return Of("Id").toString(); }
    bool itemIsMenu() const { return Of("ItemIsMenu").toBool(); }
    QString overlayIconName() const { return Of("OverlayIconName").toString(); }
    TItemPictures overlayIconPixmap() const { return {Of("OverlayIconPixmap")}; }
    QString status() const { return Of("Status").toString(); }
    // Hosts such as lxqt-panel show the title where the tool tip has none:
    // an icon without a hint answers none.
    QString title() const { return FRouting.Hinted() ? Of("Title").toString() : QString(); }
    TItemToolTip toolTip() const { return {Of("ToolTip")}; }

public slots:
    void Activate(int x, int y) { Call("Activate", Q_ARG(int, x), Q_ARG(int, y)); }
    void ContextMenu(int x, int y) { Call("ContextMenu", Q_ARG(int, x), Q_ARG(int, y)); }
    void SecondaryActivate(int x, int y) {
        Call("SecondaryActivate", Q_ARG(int, x), Q_ARG(int, y));
    }
    // Newer toolkits take the activation token a Wayland host hands over.
    void ProvideXdgActivationToken(const QString& token) {
        Call("ProvideXdgActivationToken", Q_ARG(QString, token));
    }
    void Scroll(int delta, const QString& orientation) {
        if (delta != 0 && orientation.compare(Vertical, Qt::CaseInsensitive) == 0)
            FRouting.OnWheel(WheelDeltaOf(delta, orientation));
    }

signals:
    void NewAttentionIcon();
    void NewIcon();
    void NewOverlayIcon();
    void NewMenu();
    void NewStatus(const QString& status);
    void NewTitle();
    void NewToolTip();

protected:
    QVariant Of(const char* property) const {
        return FToolkit ? FToolkit->property(property) : QVariant();
    }
    template <typename... TArguments> void Call(const char* method, TArguments... arguments) {
        // A call the toolkit's item does not know is not passed on.
        if (!FToolkit) return;
        const QMetaObject* meta = FToolkit->metaObject();
        for (int index = meta->methodOffset(); index < meta->methodCount(); ++index)
            if (meta->method(index).name() == method) {
                QMetaObject::invokeMethod(FToolkit, method, arguments...);
                return;
            }
    }

private:
    QPointer<QDBusAbstractAdaptor> FToolkit;
    TItemRouting FRouting;
};

// An icon with a menu names it as the toolkit's item does. One without
// names none: the toolkit's item names "/NO_DBUSMENU" then, which
// lxqt-panel takes for a menu of no entries, so it never sends the right
// button's ContextMenu. (xfce4-panel gives the right button over an item
// without a menu to its own tray menu either way.)
class TMenuAdaptor : public TScrollAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    using TScrollAdaptor::TScrollAdaptor;
    QDBusObjectPath menu() const { return Of("Menu").value<QDBusObjectPath>(); }
};

namespace {

constexpr const char* IntrospectionKey = "D-Bus Introspection";

// The toolkit's item answers Introspect with a text of its own, which the
// bus layer takes from the item's meta-object. This meta-object derives from
// our adaptor's and adds only two class infos, the interface and that text,
// laid out as the meta-object compiler lays out a class with nothing else
// (revision 10, which every later toolkit of this major version reads).
class TIntrospectionMeta {
public:
    TIntrospectionMeta(const QMetaObject& base, const QByteArray& text) {
        const QByteArray strings[] = {base.className(), InterfaceKey, ItemInterface,
                                      IntrospectionKey, text};
        constexpr uint Count = std::size(strings);
        // Offsets count from the start of the table of offsets and sizes.
        uint at = 2 * Count * sizeof(uint);
        std::size_t bytes = at;
        for (const QByteArray& string : strings)
            bytes += static_cast<std::size_t>(string.size()) + 1;
        FStrings.assign((bytes + sizeof(uint) - 1) / sizeof(uint), 0);
        char* characters = reinterpret_cast<char*>(FStrings.data());
        for (uint index = 0; index < Count; ++index) {
            const auto size = static_cast<uint>(strings[index].size());
            FStrings[2 * index] = at;
            FStrings[2 * index + 1] = size;
            std::memcpy(characters + at, strings[index].constData(), size + 1);
            at += size + 1;
        }
        FMeta.d.superdata = &base;
        FMeta.d.stringdata = FStrings.data();
        FMeta.d.data = Data;
        FMeta.d.static_metacall = nullptr;
        FMeta.d.relatedMetaObjects = nullptr;
        // No type of its own: the toolkit looks the class up by name then.
        FMeta.d.metaTypes = Types;
        FMeta.d.extradata = nullptr;
    }
    const QMetaObject& Meta() const { return FMeta; }

private:
    static constexpr uint Revision = 10;
    static constexpr uint HeaderSize = 14;
    // Header (revision, class name, class infos, methods, properties,
    // enums, constructors: count and start each, flags, signal count), the
    // two class infos as key and value string numbers, the end mark.
    static constexpr uint Data[] = {Revision, 0, 2, HeaderSize, 0, 0, 0, 0, 0, 0,
                                    0,        0, 0, 0,          1, 2, 3, 4, 0};
    static constexpr const QtPrivate::QMetaTypeInterface* Types[] = {nullptr};

    std::vector<uint> FStrings;
    QMetaObject FMeta{};
};

// Our adaptor, answering Introspect with the toolkit's item's own text.
template <typename TAdaptor> class TIntrospectedAdaptor final : public TAdaptor {
public:
    TIntrospectedAdaptor(QObject* item, QDBusAbstractAdaptor* toolkit, TItemRouting routing,
                         const QByteArray& text)
        : TAdaptor(item, toolkit, std::move(routing)), FMeta(TAdaptor::staticMetaObject, text) {}
    const QMetaObject* metaObject() const override { return &FMeta.Meta(); }

private:
    TIntrospectionMeta FMeta;
};

// The toolkit's own Introspect text for its item, when it keeps one.
QByteArray IntrospectionOf(const QObject& toolkit) {
    const QMetaObject* meta = toolkit.metaObject();
    const int index = meta->indexOfClassInfo(IntrospectionKey);
    return index >= meta->classInfoOffset() ? QByteArray(meta->classInfo(index).value())
                                            : QByteArray();
}

template <typename TAdaptor>
void AddAdaptor(QObject* item, QDBusAbstractAdaptor* toolkit, TItemRouting routing) {
    const QByteArray text = IntrospectionOf(*toolkit);
    if (text.isEmpty())
        new TAdaptor(item, toolkit, std::move(routing));
    else
        new TIntrospectedAdaptor<TAdaptor>(item, toolkit, std::move(routing), text);
}

} // namespace

void RouteStatusNotifierItem(const std::function<void()>& makeIcon, TItemRouting routing) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return makeIcon();
    TPlatformIconCatch catcher;
    application->installEventFilter(&catcher);
    makeIcon();
    application->removeEventFilter(&catcher);
    // On an XEmbed tray the toolkit makes no platform icon, or one without
    // the adaptor: the wheel comes another way there.
    if (!catcher.Caught) return;
    QDBusAbstractAdaptor* toolkit = ItemAdaptorOf(catcher.Caught);
    // A toolkit whose item is laid out otherwise keeps its own item whole.
    if (!toolkit || !LearnToolkitTypes(*toolkit)) return;
    if (routing.HasMenu)
        AddAdaptor<TMenuAdaptor>(catcher.Caught, toolkit, std::move(routing));
    else
        AddAdaptor<TScrollAdaptor>(catcher.Caught, toolkit, std::move(routing));
}

} // namespace vcl

#include "StatusNotifierItem.moc"
