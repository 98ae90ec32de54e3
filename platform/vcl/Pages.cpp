/*
 * Keeps a list of sheets beside the QTabWidget that shows them. A sheet enters both in its
 * constructor and takes itself off the list in its destructor. FSettingPage marks page changes
 * made by code, which the currentChanged handler then keeps from OnChange.
 */
#include "Pages.h"

#include "ApplicationErrors.h"

#include <QTabWidget>

#include <algorithm>

namespace vcl {
namespace {

QTabWidget* TabsOf(const TControl& control) {
    return static_cast<QTabWidget*>(control.Handle());
}

} // namespace

TPageControl::TPageControl(TWinControl& parent, std::string name)
    : TWinControl(&parent, std::move(name),
                  new QTabWidget(static_cast<QWidget*>(ParentWidget(parent)))) {
    QObject::connect(TabsOf(*this), &QTabWidget::currentChanged, [this](int) {
        if (!FSettingPage && OnChange) DispatchGuarded(OnChange);
    });
}

int TPageControl::PageCount() const {
    return static_cast<int>(FPages.size());
}

TTabSheet* TPageControl::Page(int index) const {
    return index >= 0 && index < PageCount() ? FPages[static_cast<std::size_t>(index)] : nullptr;
}

int TPageControl::ActivePageIndex() const {
    return TabsOf(*this)->currentIndex();
}

void TPageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount()) return;
    // The signal is emitted inside setCurrentIndex, so the flag has to be set only around that
    // call.
    FSettingPage = true;
    TabsOf(*this)->setCurrentIndex(index);
    FSettingPage = false;
}

TTabSheet::TTabSheet(TPageControl& pages, std::string name, const std::string& caption)
    : TWinControl(&pages, std::move(name), new QWidget), FPages(pages) {
    // The first tab added becomes the current one, which emits currentChanged although the user
    // chose nothing.
    pages.FSettingPage = true;
    // The tab widget becomes the parent of the sheet's widget, which was made without one. The tab
    // goes last, as the sheet does in FPages, so both share one order.
    TabsOf(pages)->addTab(static_cast<QWidget*>(Handle()), QString::fromStdString(caption));
    pages.FSettingPage = false;
    pages.FPages.push_back(this);
}

TTabSheet::~TTabSheet() {
    std::erase(FPages.FPages, this);
}

std::string TTabSheet::Caption() const {
    return TabsOf(FPages)->tabText(PageIndex()).toStdString();
}

int TTabSheet::PageIndex() const {
    return TabsOf(FPages)->indexOf(static_cast<QWidget*>(Handle()));
}

} // namespace vcl
