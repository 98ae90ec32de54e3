#pragma once
// The tray icons' pictures: four designs, each with its muted variant
// (matching by index), the preset icons, plain and highlighted, and the
// volume tray icon's own.

#include "platform/gfx/ImageList.h"
#include "platform/vcl/Types.h"

#include <vector>

namespace window {

// The design a first run shows, and the free edition's only one.
constexpr int DefaultTrayDesign = 0;

class TTrayPictures {
public:
    TTrayPictures();

    static constexpr int DesignCount = 4;

    // The muted or original picture of a design; an index outside 0..3 (a
    // hand-edited settings file) gives design 0.
    const vcl::TIconPicture& Icon(bool muted, int design) const;
    // Preset 1..4, plain or highlighted; another number gives preset 1.
    const vcl::TIconPicture& PresetIcon(int preset, bool highlighted) const;
    // The four designs, muted or original, as drawn in a list.
    const gfx::TImageList& Designs(bool muted) const { return muted ? ilMuted : ilOriginal; }
    // The volume tray icon's: a loudspeaker with a plus and a minus.
    const vcl::TIconPicture& AdjustIcon() const { return FAdjust; }

private:
    gfx::TImageList ilOriginal, ilMuted, ilPreset, ilAdjust;
    std::vector<vcl::TIconPicture> FOriginal, FMuted, FPreset;
    vcl::TIconPicture FAdjust;
};

// One image list cell as an icon: its pixels, opaque where the mask is
// not white.
vcl::TIconPicture IconOf(const gfx::TImageList& list, int index);

} // namespace window
