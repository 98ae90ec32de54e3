#include "StatusNotifierScroll.h"

#include <QByteArray>
#include <QChildEvent>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QEvent>
#include <QMetaClassInfo>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace vcl {
namespace {

constexpr const char* ItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* InterfaceKey = "D-Bus Interface";
constexpr const char* PlatformIconClass = "QPlatformSystemTrayIcon";
constexpr const char* Vertical = "vertical";
// The wheel's delta for one notch.
constexpr int WheelNotch = 120;

// Two hosts speak the call differently. KDE's panel sends the wheel's own
// delta, "Vertical", 120 a notch with up positive (smooth scrolling in
// smaller parts). GNOME's AppIndicator extension, like libappindicator
// hosts, sends "vertical" and one step a notch with down positive: a step
// smaller than a notch in that spelling is one of those.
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

// An adaptor for the same interface on the same object takes the
// interface's calls over from the toolkit's adaptor; this one hands every
// call but Scroll, every property and every signal on to it. Properties go
// as variants, so their D-Bus types stay those of the toolkit's values.
class TScrollAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QVariant AttentionIconName READ attentionIconName)
    Q_PROPERTY(QVariant AttentionIconPixmap READ attentionIconPixmap)
    Q_PROPERTY(QVariant AttentionMovieName READ attentionMovieName)
    Q_PROPERTY(QVariant Category READ category)
    Q_PROPERTY(QVariant IconName READ iconName)
    Q_PROPERTY(QVariant IconPixmap READ iconPixmap)
    Q_PROPERTY(QVariant Id READ id)
    Q_PROPERTY(QVariant ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QVariant Menu READ menu)
    Q_PROPERTY(QVariant OverlayIconName READ overlayIconName)
    Q_PROPERTY(QVariant OverlayIconPixmap READ overlayIconPixmap)
    Q_PROPERTY(QVariant Status READ status)
    Q_PROPERTY(QVariant Title READ title)
    Q_PROPERTY(QVariant ToolTip READ toolTip)

public:
    TScrollAdaptor(QObject* item, QDBusAbstractAdaptor* toolkit, std::function<void(int)> onWheel)
        : QDBusAbstractAdaptor(item), FToolkit(toolkit), FOnWheel(std::move(onWheel)) {
        for (const char* signal : {SIGNAL(NewAttentionIcon()), SIGNAL(NewIcon()),
                                   SIGNAL(NewOverlayIcon()), SIGNAL(NewMenu()), SIGNAL(NewTitle()),
                                   SIGNAL(NewToolTip()), SIGNAL(NewStatus(QString))})
            connect(toolkit, signal, this, signal);
    }

    QVariant attentionIconName() const { return Of("AttentionIconName"); }
    QVariant attentionIconPixmap() const { return Of("AttentionIconPixmap"); }
    QVariant attentionMovieName() const { return Of("AttentionMovieName"); }
    QVariant category() const { return Of("Category"); }
    QVariant iconName() const { return Of("IconName"); }
    QVariant iconPixmap() const { return Of("IconPixmap"); }
    QVariant id() const { return Of("Id"); }
    QVariant itemIsMenu() const { return Of("ItemIsMenu"); }
    QVariant menu() const { return Of("Menu"); }
    QVariant overlayIconName() const { return Of("OverlayIconName"); }
    QVariant overlayIconPixmap() const { return Of("OverlayIconPixmap"); }
    QVariant status() const { return Of("Status"); }
    QVariant title() const { return Of("Title"); }
    QVariant toolTip() const { return Of("ToolTip"); }

public slots:
    void Activate(int x, int y) { Call("Activate", x, y); }
    void ContextMenu(int x, int y) { Call("ContextMenu", x, y); }
    void SecondaryActivate(int x, int y) { Call("SecondaryActivate", x, y); }
    void Scroll(int delta, const QString& orientation) {
        if (delta != 0 && orientation.compare(Vertical, Qt::CaseInsensitive) == 0)
            FOnWheel(WheelDeltaOf(delta, orientation));
    }

signals:
    void NewAttentionIcon();
    void NewIcon();
    void NewOverlayIcon();
    void NewMenu();
    void NewStatus(const QString& status);
    void NewTitle();
    void NewToolTip();

private:
    QVariant Of(const char* property) const {
        return FToolkit ? FToolkit->property(property) : QVariant();
    }
    void Call(const char* method, int x, int y) {
        if (FToolkit) QMetaObject::invokeMethod(FToolkit, method, Q_ARG(int, x), Q_ARG(int, y));
    }

    QPointer<QDBusAbstractAdaptor> FToolkit;
    std::function<void(int)> FOnWheel;
};

void RouteStatusNotifierScroll(const std::function<void()>& makeIcon,
                               std::function<void(int delta)> onWheel) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return makeIcon();
    TPlatformIconCatch catcher;
    application->installEventFilter(&catcher);
    makeIcon();
    application->removeEventFilter(&catcher);
    // On an XEmbed tray the toolkit makes no platform icon, or one without
    // the adaptor: the wheel comes another way there.
    if (!catcher.Caught) return;
    if (QDBusAbstractAdaptor* toolkit = ItemAdaptorOf(catcher.Caught))
        new TScrollAdaptor(catcher.Caught, toolkit, std::move(onWheel));
}

} // namespace vcl

#include "StatusNotifierScroll.moc"
