#pragma once
// A drop-down list to choose one of its items from; nothing can be typed.
// ItemIndex is -1 while none is chosen. OnChange follows every change of
// the choice, by the user or by code.

#include "Control.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TComboBox : public TControl {
public:
    TComboBox(TWinControl& parent, std::string name);

    // Replaces the items; none is chosen afterwards.
    void SetItems(const std::vector<std::string>& items);
    std::vector<std::string> Items() const;
    int ItemIndex() const;
    // An index outside the items chooses none.
    void SetItemIndex(int index);
    // The chosen item's text; empty when none is chosen.
    std::string Text() const;

    std::function<void()> OnChange;
};

} // namespace vcl
