#pragma once
// Our pictures as the toolkit's images and icons. Only platform code and
// the developer tools take the toolkit's types from here.

#include "Types.h"

class QIcon;
class QImage;

namespace vcl {

// The picture at its own 16 x 16 pixels, transparent where not opaque.
QImage ToImage(const TIconPicture& icon);
// A picture in a square of `size` pixels as PlaceIcon places it, the rest transparent.
QImage PixelScaled(const QImage& picture, int size);
// An icon drawn afresh at every size it is asked for, with whole-pixel blocks.
QIcon ToIcon(const TIconPicture& icon);

} // namespace vcl
