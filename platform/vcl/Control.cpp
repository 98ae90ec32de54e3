/*
 * Ties a control to its toolkit widget and to the container that lists it. The control owns the
 * widget, but the toolkit may delete it earlier along with a parent widget, so the methods test
 * the guarded pointer before using it; afterwards setters leave the widget alone and getters
 * return empty values. A container's list holds plain pointers to its controls, and its order is
 * the tab order.
 */
#include "Control.h"

#include "DialogForm.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace vcl {
namespace {

QWidget* WidgetOf(void* handle) {
    return static_cast<QWidget*>(handle);
}

} // namespace

// The widget may go first, with the toolkit's parent; the pointer notices.
struct TControl::TImpl {
    QPointer<QWidget> Widget;
};

TControl::TControl(TWinControl* parent, std::string name, void* widget)
    : FImpl(std::make_unique<TImpl>()), FName(std::move(name)), FParent(parent) {
    // The widget must not be null: it is used at once, without a test.
    QWidget* qt = WidgetOf(widget);
    FImpl->Widget = qt;
    qt->setObjectName(QString::fromStdString(FName));
    if (FParent) FParent->FControls.push_back(this);
}

// Leaves the parent's list first, so that no dangling pointer stays there. Deleting is harmless
// when the widget has already gone, as the guarded pointer is then null.
TControl::~TControl() {
    if (FParent) std::erase(FParent->FControls, this);
    delete FImpl->Widget.data();
}

TDialogForm* TControl::Form() const {
    // Starts with the control itself, so a form returns itself. The result is null when no form is
    // found on the way up, as after the container was destroyed.
    for (const TControl* control = this; control; control = control->FParent)
        if (auto* form = dynamic_cast<const TDialogForm*>(control))
            return const_cast<TDialogForm*>(form);
    return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (QWidget* widget = FImpl->Widget) widget->setGeometry(left, top, width, height);
}

TBounds TControl::Bounds() const {
    const QWidget* widget = FImpl->Widget;
    if (!widget) return {};
    const QRect rect = widget->geometry();
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

void TControl::SetVisible(bool visible) {
    // Keeps the wish itself, whereas the widget's own visibility also depends on its parents.
    FVisible = visible;
    if (QWidget* widget = FImpl->Widget) widget->setVisible(visible);
}

bool TControl::Enabled() const {
    const QWidget* widget = FImpl->Widget;
    // The attribute marks a widget disabled by its own setting, so a control inside a disabled
    // container still reports true unless it was switched off itself.
    return widget && !widget->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool enabled) {
    if (QWidget* widget = FImpl->Widget) widget->setEnabled(enabled);
}

int TControl::TabOrder() const {
    if (!FParent) return 0;
    const auto& siblings = FParent->FControls;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void TControl::SetTabOrder(int order) {
    if (!FParent) return;
    auto& siblings = FParent->FControls;
    std::erase(siblings, this);
    // The place counts the siblings without this control. Moving A to 2 in A, B, C leaves B, C
    // after the erase, and inserting at 2 gives B, C, A; 9 is clamped to 2 as well, and -1 to 0.
    const auto place = std::clamp<std::ptrdiff_t>(order, 0, std::ssize(siblings));
    siblings.insert(siblings.begin() + place, this);
}

void TControl::SetFocus() {
    if (QWidget* widget = FImpl->Widget) widget->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const {
    const QWidget* widget = FImpl->Widget;
    // Asks for the focus within its window, so the answer can be true while another window is
    // active.
    return widget && widget->window()->focusWidget() == widget;
}

void TControl::SetAccessibleName(const std::string& name) {
    if (QWidget* widget = FImpl->Widget) widget->setAccessibleName(QString::fromStdString(name));
}

std::string TControl::AccessibleName() const {
    const QWidget* widget = FImpl->Widget;
    return widget ? widget->accessibleName().toStdString() : std::string();
}

void* TControl::Handle() const {
    return FImpl->Widget.data();
}

TWinControl::TWinControl(TWinControl* parent, std::string name, void* widget)
    : TControl(parent, std::move(name), widget) {}

// Runs before the base destructor deletes the widget and its child widgets. A control destroyed
// later then has no parent and does not reach into the freed list.
TWinControl::~TWinControl() {
    // Controls that outlive their container only forget it.
    for (TControl* control : FControls)
        control->FParent = nullptr;
}

// Searches depth first and returns the first match when names repeat; the container itself is not
// considered.
TControl* TWinControl::FindControl(const std::string& name) const {
    for (TControl* control : AllControls())
        if (control->Name() == name) return control;
    return nullptr;
}

// A container comes before its contents: a panel holding A and B, followed by C, gives panel, A,
// B, C.
std::vector<TControl*> TWinControl::AllControls() const {
    std::vector<TControl*> all;
    for (TControl* control : FControls) {
        all.push_back(control);
        if (const auto* container = dynamic_cast<const TWinControl*>(control)) {
            const std::vector<TControl*> inner = container->AllControls();
            all.insert(all.end(), inner.begin(), inner.end());
        }
    }
    return all;
}

void* ParentWidget(TWinControl& parent) {
    return parent.ContainerHandle();
}

} // namespace vcl
