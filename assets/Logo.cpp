/*
 * Parses the compiled-in logo into a function-local static; if the parse throws, the static stays
 * uninitialised and the next call tries again.
 */
#include "assets/Logo.h"

#include "platform/gfx/Xpm.h"

namespace assets {
namespace {

#include "assets/pictures/imLogo.xpm"

} // namespace

const gfx::TBitmap& Logo() {
    static const gfx::TBitmap logo = gfx::ParseXpm(imLogo).Picture;
    return logo;
}

} // namespace assets
