#include "platform/gfx/Clip.h"

#include <algorithm>
#include <cstdint>

namespace gfx {

namespace {

// One axis: source span [from, to) of a source of `srcSize` pixels lands at
// `at` in a destination of `destSize` pixels.
struct TSpan {
    std::int64_t From;
    std::int64_t To;
    std::int64_t At;
};

std::optional<TSpan> ClipAxis(std::int64_t destFrom, std::int64_t destTo, std::int64_t at,
                              std::int64_t srcFrom, std::int64_t srcTo, std::int64_t from,
                              std::int64_t to) {
    // Cut the source span to the source, moving the target with it.
    if (from < srcFrom) {
        at += srcFrom - from;
        from = srcFrom;
    }
    to = std::min(to, srcTo);
    // Cut to the destination.
    if (at < destFrom) {
        from += destFrom - at;
        at = destFrom;
    }
    to = std::min(to, from + (destTo - at));
    if (to <= from) return std::nullopt;
    return TSpan{from, to, at};
}

} // namespace

std::optional<TTransfer> ClipTransfer(const TRect& destBounds, TPoint at, const TRect& srcBounds,
                                      const TRect& source) {
    const auto x = ClipAxis(destBounds.Left, destBounds.Right, at.X, srcBounds.Left,
                            srcBounds.Right, source.Left, source.Right);
    const auto y = ClipAxis(destBounds.Top, destBounds.Bottom, at.Y, srcBounds.Top,
                            srcBounds.Bottom, source.Top, source.Bottom);
    if (!x || !y) return std::nullopt;
    // Every value now lies inside one of the two bitmaps, so it fits an int.
    return TTransfer{{static_cast<int>(x->From), static_cast<int>(y->From), static_cast<int>(x->To),
                      static_cast<int>(y->To)},
                     {static_cast<int>(x->At), static_cast<int>(y->At)}};
}

} // namespace gfx
