#pragma once
// A push button. '&' in the caption marks the mnemonic letter (Alt+letter
// clicks it; "&&" is a plain '&'). A click sets the form's modal result to
// the button's own, when it has one, and runs OnClick.

#include "Control.h"
#include "Dialogs.h"

#include <functional>
#include <string>

namespace vcl {

class TButton : public TControl {
public:
    TButton(TWinControl& parent, std::string name, const std::string& caption = {});
    ~TButton() override;

    void SetCaption(const std::string& caption);
    std::string Caption() const;

    // Enter clicks the default button, Esc the cancel button.
    void SetDefault(bool value);
    bool Default() const { return FDefault; }
    void SetCancel(bool value);
    bool Cancel() const { return FCancel; }
    // The result the form closes with when this button is clicked.
    void SetModalResult(TModalResult result) { FModalResult = result; }
    TModalResult ModalResult() const { return FModalResult; }

    std::function<void()> OnClick;
    // As the user's click: nothing when hidden or disabled.
    void Click();

private:
    void Clicked();

    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = TModalResult::mrNone;
};

} // namespace vcl
