/*
 * Keeps the items as plain records and builds the QMenu anew from them after each change. The
 * setters and Add write the record first and then call Rebuild, so the records are what counts and
 * the actions can be thrown away. A choice travels back from its QAction to TMenuItem::Click.
 */
#include "Menus.h"

#include "ApplicationErrors.h"

#include <QAction>
#include <QFont>
#include <QMenu>

namespace vcl {

namespace {
constexpr const char* SeparatorCaption = "-";
}

struct TPopupMenu::TImpl {
    QMenu Qt;
};

void TMenuItem::SetCaption(const std::string& caption) {
    FCaption = caption;
    FOwner.Rebuild();
}

void TMenuItem::SetVisible(bool visible) {
    FVisible = visible;
    FOwner.Rebuild();
}

void TMenuItem::SetEnabled(bool enabled) {
    FEnabled = enabled;
    FOwner.Rebuild();
}

void TMenuItem::SetDefault(bool value) {
    FDefault = value;
    FOwner.Rebuild();
}

void TMenuItem::Click() {
    // OnClick is looked up when the click comes, so it can be replaced at any time without a
    // rebuild.
    if (OnClick) DispatchGuarded(OnClick);
}

TPopupMenu::TPopupMenu() : FImpl(std::make_unique<TImpl>()) {}

TPopupMenu::~TPopupMenu() = default;

TMenuItem& TPopupMenu::Add(const std::string& caption, std::function<void()> onClick) {
    FItems.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(*this, caption)));
    FItems.back()->OnClick = std::move(onClick);
    Rebuild();
    return *FItems.back();
}

void TPopupMenu::Rebuild() {
    QMenu& menu = FImpl->Qt;
    // Clearing deletes the actions the menu owns, and their connections with them, so an item does
    // not gather a second handler.
    menu.clear();
    for (const auto& item : FItems) {
        if (!item->Visible()) continue;
        // Tested at each rebuild: an item whose caption is later set to "-" turns into a separator
        // without an action.
        if (item->Caption() == SeparatorCaption) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item->Caption()));
        action->setEnabled(item->Enabled());
        if (item->Default()) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
        // The pointer stays good while FItems grows, because each item is allocated by itself and
        // the vector moves only the owning pointers.
        TMenuItem* target = item.get();
        // Queued so that the menu is closed before the item's action runs.
        QObject::connect(
            action, &QAction::triggered, &menu, [target] { target->Click(); },
            Qt::QueuedConnection);
    }
}

void TPopupMenu::Popup(int x, int y) {
    FImpl->Qt.popup(QPoint(x, y));
}

void* TPopupMenu::NativeMenu() {
    return &FImpl->Qt;
}

} // namespace vcl
