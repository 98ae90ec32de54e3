#pragma once
// Containers: a group box with a caption, and a page control whose pages
// (tab sheets) hold controls of their own.

#include "Control.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TGroupBox : public TWinControl {
public:
    TGroupBox(TWinControl& parent, std::string name, const std::string& caption = {});
    void SetCaption(const std::string& caption);
    std::string Caption() const;
};

// A plain area that holds controls, without a frame.
class TPanelBox : public TWinControl {
public:
    TPanelBox(TWinControl& parent, std::string name);
};

} // namespace vcl
