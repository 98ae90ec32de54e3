#pragma once
// A picture on a dialog, shown at its own size from the top-left corner.

#include "Control.h"

#include "platform/gfx/Bitmap.h"

#include <string>

namespace vcl {

class TImage : public TControl {
public:
    TImage(TWinControl& parent, std::string name);

    void SetPicture(const gfx::TBitmap& picture);
    const gfx::TBitmap& Picture() const { return FPicture; }

private:
    gfx::TBitmap FPicture;
};

} // namespace vcl
