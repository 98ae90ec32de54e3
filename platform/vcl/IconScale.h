#pragma once
// Where a 16 x 16 picture stands in a square icon of another size: enlarged
// by the largest whole factor that fits, each pixel a solid block (never
// smoothed), centred. Tray hosts ask for 16, 22, 24, 32, 48 ... pixels.

#include "Types.h"

namespace vcl {

// The sizes a tray icon offers its host, which asks for these; any other
// is drawn as well.
inline constexpr int OfferedIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct TIconPlacement {
    int Scale = 1;  // pixels of the icon per pixel of the picture, at least 1
    int Offset = 0; // the picture's top left, in icon pixels, on both axes
};

constexpr TIconPlacement PlaceIcon(int iconSize, int pictureSize = TIconPicture::Size) {
    const int scale = iconSize >= pictureSize && pictureSize > 0 ? iconSize / pictureSize : 1;
    return {scale, (iconSize - scale * pictureSize) / 2};
}

} // namespace vcl
