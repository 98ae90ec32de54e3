/*
 * Turns the image lists of the tray icons into ready pictures once, at construction. The lists are
 * loaded first, then every cell of the design and preset lists is converted through IconOf and
 * kept in vectors in cell order. Later lookups only work out an index and hand back a reference,
 * which stays good as long as the object lives.
 */
#include "TrayPictures.h"

#include "assets/Assets.h"

namespace window {
namespace {

constexpr int PresetCells = 2; // plain, then highlighted

std::vector<vcl::TIconPicture> IconsOf(const gfx::TImageList& list) {
    std::vector<vcl::TIconPicture> icons;
    for (int index = 0; index < list.Count(); ++index)
        icons.push_back(IconOf(list, index));
    return icons;
}

} // namespace

vcl::TIconPicture IconOf(const gfx::TImageList& list, int index) {
    const gfx::TBitmap image = list.Image(index);
    const gfx::TBitmap mask = list.Mask(index);
    vcl::TIconPicture icon;
    constexpr int Size = vcl::TIconPicture::Size;
    icon.Rgb.reserve(Size * Size * sizeof(gfx::TRGB));
    icon.Opaque.reserve(Size * Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const gfx::TRGB pixel = gfx::ToRGB(image.Pixel(x, y));
            icon.Rgb.insert(icon.Rgb.end(), {pixel.R, pixel.G, pixel.B});
            // One entry per pixel, in the same row order as Rgb, which takes three bytes per
            // pixel.
            icon.Opaque.push_back(mask.Pixel(x, y) != gfx::clWhite);
        }
    }
    return icon;
}

TTrayPictures::TTrayPictures()
    : ilOriginal(assets::ImageList("ilOriginal")), ilMuted(assets::ImageList("ilMuted")),
      ilPreset(assets::ImageList("ilPreset")), ilAdjust(assets::ImageList("ilAdjust")),
      FOriginal(IconsOf(ilOriginal)), FMuted(IconsOf(ilMuted)), FPreset(IconsOf(ilPreset)),
      FAdjust(IconOf(ilAdjust, 0)) {}

const vcl::TIconPicture& TTrayPictures::Icon(bool muted, int design) const {
    // The limit is DesignCount and not the vector's size, so both lists need at least four cells.
    if (design < 0 || design >= DesignCount) design = 0;
    return (muted ? FMuted : FOriginal)[static_cast<std::size_t>(design)];
}

const vcl::TIconPicture& TTrayPictures::PresetIcon(int preset, bool highlighted) const {
    const int presets = static_cast<int>(FPreset.size()) / PresetCells;
    if (preset < 1 || preset > presets) preset = 1;
    // Each preset takes two neighbouring cells: preset 3 highlighted is (3 - 1) * 2 + 1 = cell 5.
    return FPreset[static_cast<std::size_t>((preset - 1) * PresetCells + (highlighted ? 1 : 0))];
}

} // namespace window
