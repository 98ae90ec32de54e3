#pragma once
// The window's picture and the tray icons as the programs would show them
// for the requested scheme and mixer state, drawn from the state alone.

#include "RenderOptions.h"
#include "platform/gfx/Bitmap.h"
#include "platform/vcl/Types.h"

#include <string>
#include <vector>

namespace render {

struct TNamedIcon {
    std::string Name;
    vcl::TIconPicture Icon;
};

struct TScene {
    gfx::TBitmap Window;           // the whole 80 x 134 buffer
    std::vector<TNamedIcon> Icons; // every tray picture
    bool TrayShowsMuted = false;   // which design set the tray would show
};

TScene RenderScene(const TRenderOptions& options);

} // namespace render
