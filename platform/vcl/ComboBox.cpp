/*
 * Wraps the toolkit's combo box, which holds the items and the choice; nothing is stored twice.
 * Its index signal drives OnChange, with exceptions going to the application's handler.
 */
#include "ComboBox.h"

#include "ApplicationErrors.h"

#include <QComboBox>

namespace vcl {
namespace {

QComboBox* BoxOf(const TControl& control) {
    return static_cast<QComboBox*>(control.Handle());
}

} // namespace

TComboBox::TComboBox(TWinControl& parent, std::string name)
    : TControl(&parent, std::move(name),
               new QComboBox(static_cast<QWidget*>(ParentWidget(parent)))) {
    QObject::connect(BoxOf(*this), &QComboBox::currentIndexChanged, [this] {
        if (OnChange) DispatchGuarded(OnChange);
    });
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
    QComboBox* box = BoxOf(*this);
    // OnChange can run during the refill: clearing drops an existing choice, the first item added
    // to an empty box becomes the choice, and the last line undoes that. The index goes from 2,
    // say, to -1, 0 and -1.
    box->clear();
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(-1);
}

std::vector<std::string> TComboBox::Items() const {
    std::vector<std::string> items;
    for (int index = 0; index < BoxOf(*this)->count(); ++index)
        items.push_back(BoxOf(*this)->itemText(index).toStdString());
    return items;
}

int TComboBox::ItemIndex() const {
    return BoxOf(*this)->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
    QComboBox* box = BoxOf(*this);
    // With three items, 3 and -5 both become -1.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

std::string TComboBox::Text() const {
    return ItemIndex() < 0 ? std::string() : BoxOf(*this)->currentText().toStdString();
}

} // namespace vcl
