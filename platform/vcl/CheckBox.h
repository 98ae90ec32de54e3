#pragma once
// Check boxes and radio buttons. Radio buttons in the same container form
// one group: selecting one clears the others. OnClick is the user's change,
// however made (a click, the Space key, an assistive tool's "Toggle") or
// Click(); setting Checked from code raises nothing.

#include "Control.h"

#include <functional>
#include <string>

namespace vcl {

class TButtonControl : public TControl {
public:
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    bool Checked() const;
    void SetChecked(bool checked);

    std::function<void()> OnClick;
    // As the user's click: nothing when hidden or disabled.
    void Click();

protected:
    TButtonControl(TWinControl& parent, std::string name, void* widget);
};

class TCheckBox : public TButtonControl {
public:
    TCheckBox(TWinControl& parent, std::string name, const std::string& caption = {});
};

class TRadioButton : public TButtonControl {
public:
    TRadioButton(TWinControl& parent, std::string name, const std::string& caption = {});
};

} // namespace vcl
