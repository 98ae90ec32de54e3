/*
 * Builds the window's outline and computes its places from sizes alone. Each place function picks
 * a wanted corner first and then brings it within limits. Nothing here moves a window: the caller
 * gets the result and applies it.
 */
#include "WindowShape.h"

#include "Layout.h"
#include "platform/gfx/Shapes.h"

namespace window {
namespace {

// Looser than KeepOnScreen: on a 1024 wide screen a 300 wide window stays at 900, while 1030
// becomes 724.
int ClampToScreen(std::int64_t position, int screenSize, int windowSize) {
    if (position < 0) return 0;
    if (position > screenSize) return screenSize - windowSize;
    return static_cast<int>(position);
}

int KeepOnScreen(int position, int screenSize, int windowSize) {
    if (position < 0) return 0;
    if (position > screenSize - windowSize) return screenSize - windowSize;
    return position;
}

} // namespace

vcl::TRegion WindowRegion() {
    const TRect& top = WindowTopRect;
    vcl::TRegion region = vcl::TRegion::Rectangle({top.Left, top.Top, top.Right, top.Bottom});
    const gfx::TRect box{WindowEllipseBox.Left, WindowEllipseBox.Top, WindowEllipseBox.Right,
                         WindowEllipseBox.Bottom};
    for (int y = box.Top; y < box.Bottom; ++y)
        if (const auto span = gfx::EllipseRowSpan(box, y))
            region.Unite(vcl::TRegion::Rectangle({span->Left, y, span->Right + 1, y + 1}));
    return region;
}

TWindowPlace PlaceFromSettings(std::optional<std::int32_t> storedX,
                               std::optional<std::int32_t> storedY, vcl::TRect screen,
                               std::optional<vcl::TRect> workArea, int width, int height) {
    const int screenWidth = screen.Width();
    const int screenHeight = screen.Height();
    const std::int64_t left =
        storedX ? *storedX : (workArea ? workArea->Right : screenWidth) - width;
    const std::int64_t top =
        storedY ? *storedY : (workArea ? workArea->Bottom : screenHeight) - height;
    return {ClampToScreen(left, screenWidth, width), ClampToScreen(top, screenHeight, height)};
}

TWindowPlace RestorePlace(TWindowPlace current, bool storePosition, int clickX, int clickY,
                          vcl::TRect screen, int width, int height) {
    // With a click at 1000, 750 and a 200 by 300 window this gives 900, 450; a 1024 wide screen
    // then pulls the left side to 824.
    if (!storePosition) current = {clickX - width / 2, clickY - height};
    return {KeepOnScreen(current.Left, screen.Width(), width),
            KeepOnScreen(current.Top, screen.Height(), height)};
}

TWindowPlace FreeEditionPlace(vcl::TRect screen, std::optional<vcl::TRect> workArea, int width,
                              int height) {
    const int fallbackTop = screen.Height() - height;
    int top = workArea ? workArea->Bottom - height : fallbackTop;
    // A work area lower than the window is tall would give a negative top, so the screen's bottom
    // is used.
    if (top < 0 || top > screen.Height()) top = fallbackTop;
    return {screen.Width() - width, top};
}

} // namespace window
