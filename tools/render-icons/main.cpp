// render-icons OUTPUT-DIR NAME SIZE...: writes OUTPUT-DIR/NAME-<size>.png for
// each size, from the first picture of the tray icons ("ilOriginal"). The
// icon at 16 pixels is the tray's own picture; larger ones enlarge it.

#include "assets/Assets.h"
#include "platform/gfx/Color.h"
#include "platform/vcl/IconConversion.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

namespace {

constexpr const char* IconList = "ilOriginal";
constexpr int IconIndex = 0;

// The cell's pixels, transparent where its mask is white.
vcl::TArgbPicture CellImage(const gfx::TImageList& list, int index) {
    const gfx::TBitmap image = list.Image(index);
    const gfx::TBitmap mask = list.Mask(index);
    vcl::TArgbPicture picture{image.Width(), image.Height(), {}};
    picture.Pixels.reserve(static_cast<std::size_t>(image.Width()) * image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const gfx::TRGB pixel = gfx::ToRGB(image.Pixel(x, y));
            const bool opaque = mask.Empty() || mask.Pixel(x, y) != gfx::clWhite;
            picture.Pixels.push_back(opaque ? vcl::Opaque(pixel.R, pixel.G, pixel.B)
                                            : vcl::ArgbTransparent);
        }
    }
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: render-icons OUTPUT-DIR NAME SIZE...\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string name = argv[2];
    try {
        const vcl::TArgbPicture picture = CellImage(assets::ImageList(IconList), IconIndex);
        for (int i = 3; i < argc; ++i) {
            const int size = std::atoi(argv[i]);
            const std::string path = folder + "/" + name + "-" + std::to_string(size) + ".png";
            if (size <= 0 || !vcl::SavePng(vcl::PixelScaled(picture, size), path)) {
                std::cerr << "could not write " << path << "\n";
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
