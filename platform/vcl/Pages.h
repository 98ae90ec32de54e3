#pragma once
// A page control: tabs across the top, one page shown at a time. Pages are
// made inside it, in tab order; each holds controls of its own.

#include "Control.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TTabSheet;

class TPageControl : public TWinControl {
public:
    TPageControl(TWinControl& parent, std::string name);

    int PageCount() const;
    TTabSheet* Page(int index) const;
    // -1 when there is no page.
    int ActivePageIndex() const;
    // An index outside the pages changes nothing.
    void SetActivePageIndex(int index);

    // The user chose another page (not raised by SetActivePageIndex).
    std::function<void()> OnChange;

private:
    friend class TTabSheet;
    std::vector<TTabSheet*> FPages;
    bool FSettingPage = false;
};

class TTabSheet : public TWinControl {
public:
    TTabSheet(TPageControl& pages, std::string name, const std::string& caption);
    ~TTabSheet() override;
    std::string Caption() const;
    int PageIndex() const;

private:
    TPageControl& FPages;
};

} // namespace vcl
