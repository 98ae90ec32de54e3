#pragma once
// Our pictures as the toolkit's images. Include only from platform code.

#include "Types.h"

class QIcon;
class QImage;

namespace vcl {

QImage ToImage(const TIconPicture& icon);
QIcon ToIcon(const TIconPicture& icon);

} // namespace vcl
