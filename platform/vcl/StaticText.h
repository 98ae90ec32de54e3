#pragma once
// A line of text on a dialog: plain, centred, or with the look of a link
// (underlined, in the highlight colour, a hand pointer) and a click event.

#include "Control.h"

#include <functional>
#include <string>

namespace vcl {

enum class TAlignment { taLeftJustify, taCenter };

class TStaticText : public TControl {
public:
    TStaticText(TWinControl& parent, std::string name, const std::string& caption = {});

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetAlignment(TAlignment alignment);
    TAlignment Alignment() const { return FAlignment; }
    void SetLinkLook(bool value);
    bool LinkLook() const { return FLinkLook; }

    // A press and release of the left button over the text.
    std::function<void()> OnClick;
    void Click();

private:
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FLinkLook = false;
};

} // namespace vcl
