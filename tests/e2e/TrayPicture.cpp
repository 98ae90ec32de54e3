#include "TrayPicture.h"

#include "assets/Assets.h"
#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

namespace e2e {
namespace {

// Narrower marks are the panel's own (separators, frames).
constexpr int SmallestIcon = 8;
// Colour steps a pixel, over the three channels, that smoothing may cost a
// picture that is there; another icon is far further off.
constexpr int LargestMismatch = 90;

TTrayPicture PictureOf(const std::string& list, int index, const std::string& name) {
    const gfx::TImageList icons = assets::ImageList(list);
    const gfx::TBitmap image = icons.Image(index);
    const gfx::TBitmap mask = icons.Mask(index);
    TTrayPicture picture{name, image.Width(), {}, {}};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const gfx::TRGB pixel = gfx::ToRGB(image.Pixel(x, y));
            picture.Rgb.push_back(std::uint32_t{pixel.R} << 16 | std::uint32_t{pixel.G} << 8 |
                                  pixel.B);
            picture.Opaque.push_back(mask.Pixel(x, y) != gfx::clWhite);
        }
    return picture;
}

int Distance(std::uint32_t seen, std::uint32_t wanted) {
    int distance = 0;
    for (const int shift : {0, 8, 16})
        distance += std::abs(static_cast<int>((seen >> shift) & 0xFF) -
                             static_cast<int>((wanted >> shift) & 0xFF));
    return distance;
}

// The colour most of `seen` has: the panel's own.
std::uint32_t Ground(const support::TPicture& seen) {
    std::map<std::uint32_t, int> counts;
    for (const std::uint32_t pixel : seen.Pixels)
        ++counts[pixel];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The boxes of what stands out from the ground, one a run of columns;
// rows that stand out nearly all along are the panel's edges.
std::vector<support::TRect> Blobs(const support::TPicture& seen) {
    const std::uint32_t ground = Ground(seen);
    std::vector<bool> edge(static_cast<std::size_t>(seen.Height));
    for (int y = 0; y < seen.Height; ++y) {
        int inked = 0;
        for (int x = 0; x < seen.Width; ++x)
            inked += seen.At(x, y) != ground;
        edge[static_cast<std::size_t>(y)] = inked > seen.Width / 2;
    }
    const auto inked = [&](int x, int y) {
        return !edge[static_cast<std::size_t>(y)] && seen.At(x, y) != ground;
    };
    std::vector<support::TRect> blobs;
    int first = -1;
    for (int x = 0; x <= seen.Width; ++x) {
        bool column = false;
        for (int y = 0; x < seen.Width && y < seen.Height && !column; ++y)
            column = inked(x, y);
        if (column && first < 0) first = x;
        if (column || first < 0) continue;
        int top = seen.Height;
        int bottom = 0;
        for (int c = first; c < x; ++c)
            for (int y = 0; y < seen.Height; ++y)
                if (inked(c, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        if (x - first >= SmallestIcon) blobs.push_back({first, top, x - first, bottom - top});
        first = -1;
    }
    return blobs;
}

// How far `box` of the screen is from the opaque part of `picture` laid
// over it, in colour steps a pixel on average.
int Mismatch(const support::TPicture& seen, const support::TRect& box,
             const TTrayPicture& picture) {
    int left = picture.Size, top = picture.Size, right = 0, bottom = 0;
    for (int y = 0; y < picture.Size; ++y)
        for (int x = 0; x < picture.Size; ++x)
            if (picture.Opaque[static_cast<std::size_t>(y * picture.Size + x)]) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    long total = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::size_t index = static_cast<std::size_t>(y * picture.Size + x);
            if (!picture.Opaque[index]) continue;
            // The middle of the picture's pixel, on the screen.
            const int sx = box.Left + ((2 * (x - left) + 1) * box.Width) / (2 * (right - left));
            const int sy = box.Top + ((2 * (y - top) + 1) * box.Height) / (2 * (bottom - top));
            total += Distance(seen.At(sx, sy), picture.Rgb[index]);
            ++count;
        }
    return count ? static_cast<int>(total / count) : std::numeric_limits<int>::max();
}

} // namespace

TTrayPicture MainTrayPicture() {
    return PictureOf("ilOriginal", 0, "the main icon");
}

TTrayPicture AdjustTrayPicture() {
    return PictureOf("ilAdjust", 0, "the volume icon");
}

TTrayPicture PresetTrayPicture(int preset) {
    return PictureOf("ilPreset", 2 * (preset - 1), "preset icon " + std::to_string(preset));
}

std::optional<support::TRect> FindOnScreen(const support::TScreen& screen,
                                           const support::TRect& area,
                                           const TTrayPicture& picture) {
    const support::TPicture seen = screen.Grab(area);
    std::optional<support::TRect> best;
    int bestMismatch = LargestMismatch;
    for (const support::TRect& blob : Blobs(seen)) {
        const int mismatch = Mismatch(seen, blob, picture);
        if (mismatch >= bestMismatch) continue;
        bestMismatch = mismatch;
        best = support::TRect{area.Left + blob.Left, area.Top + blob.Top, blob.Width, blob.Height};
    }
    return best;
}

} // namespace e2e
