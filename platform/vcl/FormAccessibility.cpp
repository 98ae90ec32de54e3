/*
 * Shows assistive tools a form as a window with one child for each control drawn on its picture.
 * Qt passes a widget to FormFactory, which finds the form in the widget's property and wraps it in
 * a TFormAccessible; that creates a TElementAccessible the first time a child is asked for. An
 * element keeps only its index and reads the form's TAccessibleContent anew at each question, so
 * changed content needs no rebuilding here. Presses and new values go back through the content's
 * Press and SetValue callbacks.
 */
#include "FormAccessibility.h"

#include "Accessible.h"
#include "Form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace vcl {
namespace {

QAccessible::Role RoleOf(TAccessibleRole role) {
    switch (role) {
    case TAccessibleRole::Slider:
        return QAccessible::Slider;
    case TAccessibleRole::Label:
        return QAccessible::StaticText;
    case TAccessibleRole::PushButton:
        // Leaves the switch for the shared return, so a value outside the enum is also shown as a
        // button.
        break;
    }
    return QAccessible::Button;
}

class TFormAccessible;

// One control drawn on the form's picture. It has no object of its own:
// everything it says comes from the form's content at the moment it is asked.
class TElementAccessible : public QAccessibleInterface,
                           public QAccessibleValueInterface,
                           public QAccessibleActionInterface {
public:
    TElementAccessible(TFormAccessible& form, int index) : FForm(form), FIndex(index) {}

    bool isValid() const override { return true; }
    // With no QObject behind it, an element is known to Qt only by the id that child() registers,
    // and window() has to be answered through the form.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        // Only the name is given as text; a slider's value goes out through the value interface.
        if (kind != QAccessible::Name) return {};
        return QString::fromStdString(Element().Name);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return RoleOf(Element().Role); }
    QAccessible::State state() const override {
        // One copy, so the three flags describe the same moment.
        const TAccessibleElement element = Element();
        QAccessible::State state;
        state.disabled = !element.Enabled;
        state.checkable = element.Checkable;
        state.checked = element.Checked;
        return state;
    }

    // The class inherits both interfaces, but the role decides which one a tool gets; a label gets
    // neither. The casts matter: each base sits at its own place in the object, so a bare `this`
    // turned into void* would point to the wrong part.
    void* interface_cast(QAccessible::InterfaceType type) override {
        const TAccessibleRole role = Element().Role;
        if (type == QAccessible::ValueInterface && role == TAccessibleRole::Slider)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::ActionInterface && role == TAccessibleRole::PushButton)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // The value interface of a slider.
    QVariant currentValue() const override { return Element().Value; }
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override { return Element().Maximum; }
    QVariant minimumValue() const override { return Element().Minimum; }
    QVariant minimumStepSize() const override { return Element().Step; }

    // The action interface of a button: pressed, or toggled when it has a state.
    QStringList actionNames() const override {
        return {Element().Checkable ? toggleAction() : pressAction()};
    }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TAccessibleElement Element() const;
    // Stays valid because the form's destructor deletes its elements.
    TFormAccessible& FForm;
    const int FIndex;
};

// The form itself: its children are the elements its content names.
class TFormAccessible : public QAccessibleWidget {
public:
    TFormAccessible(QWidget* widget, TForm& form)
        : QAccessibleWidget(widget, QAccessible::Window), FForm(form) {}
    ~TFormAccessible() override {
        // Registered interfaces belong to Qt's cache and are deleted by id. A 0 marks a child that
        // was never asked for.
        for (const QAccessible::Id id : FChildren)
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }

    const TAccessibleContent& Content() const { return FForm.AccessibleContent(); }

    // Content without a Count callback has no children.
    int childCount() const override { return Content().Count ? Content().Count() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Grows only as far as the index asked for: child(3) on an empty list makes four slots,
        // and 0 to 2 stay 0 until needed. The resize comes before the reference below, which it
        // would otherwise leave dangling.
        if (FChildren.size() <= static_cast<std::size_t>(index))
            FChildren.resize(static_cast<std::size_t>(index) + 1, 0);
        QAccessible::Id& id = FChildren[static_cast<std::size_t>(index)];
        // Registered once per index, so later calls return the same pointer; indexOfChild depends
        // on that when it compares pointers.
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(
                new TElementAccessible(const_cast<TFormAccessible&>(*this), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Looks only at children already created; any other interface gives -1.
        for (std::size_t index = 0; index < FChildren.size(); ++index)
            if (FChildren[index] != 0 &&
                QAccessible::accessibleInterface(FChildren[index]) == child)
                return static_cast<int>(index);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point is in screen coordinates, like rect(). Where elements overlap, the lowest
        // index wins.
        for (int index = 0; index < childCount(); ++index) {
            QAccessibleInterface* element = child(index);
            if (element && element->rect().contains(x, y)) return element;
        }
        return nullptr;
    }
    TAccessibleElement Element(int index) const {
        // Without an Element callback, a default element stands in.
        return Content().Element ? Content().Element(index) : TAccessibleElement{};
    }

private:
    TForm& FForm;
    // Mutable because child() is const yet fills the list on demand.
    mutable std::vector<QAccessible::Id> FChildren;
};

// The bodies from here on use TFormAccessible's members, so they have to follow its definition.
QWindow* TElementAccessible::window() const {
    return FForm.window();
}

QAccessibleInterface* TElementAccessible::parent() const {
    return &FForm;
}

TAccessibleElement TElementAccessible::Element() const {
    return FForm.Element(FIndex);
}

QRect TElementAccessible::rect() const {
    const TRect place = Element().Place;
    const QRect form = FForm.rect();
    // Place is relative to the form, while Qt expects screen coordinates. With the form at (200,
    // 100), a Place at (10, 20) sized 30 by 15 becomes (210, 120) with the same size.
    return QRect(form.x() + place.Left, form.y() + place.Top, place.Width(), place.Height());
}

void TElementAccessible::setCurrentValue(const QVariant& value) {
    const TAccessibleElement element = Element();
    // A disabled element, or content without SetValue, ignores the request silently.
    if (!element.Enabled || !FForm.Content().SetValue) return;
    FForm.Content().SetValue(FIndex, value.toInt());
}

void TElementAccessible::doAction(const QString& name) {
    const TAccessibleElement element = Element();
    if (!element.Enabled || !FForm.Content().Press) return;
    // Both names lead to Press, whichever of them actionNames offers; other names do nothing.
    if (name == pressAction() || name == toggleAction()) FForm.Content().Press(FIndex);
}

QAccessibleInterface* FormFactory(const QString&, QObject* object) {
    // Null leaves the object to Qt's other factories. The widget check is what allows the cast to
    // QWidget below, and the property tells a form from an ordinary widget.
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant form = object->property(AccessibleFormProperty);
    if (!form.isValid()) return nullptr;
    return new TFormAccessible(static_cast<QWidget*>(object),
                               *static_cast<TForm*>(form.value<void*>()));
}

} // namespace

void InstallFormAccessibility() {
    // Called from each TFormWidget constructor; the static's initialiser runs the lambda on the
    // first call only.
    static const bool installed = [] {
        QAccessible::installFactory(&FormFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vcl
