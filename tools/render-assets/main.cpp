// render-assets OUTPUT-DIR [SCALE]: writes every picture, every image list
// (its icons over a light and a dark background) and a preview of the window.

#include "PngFile.h"
#include "Preview.h"
#include "assets/Assets.h"
#include "platform/gfx/Blit.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

namespace {

constexpr int DefaultScale = 6;
constexpr gfx::TColor LightBackground = gfx::RGB(230, 230, 230);
constexpr gfx::TColor DarkBackground = gfx::RGB(40, 40, 48);

// Two rows of cells, one column for each picture in the list: the upper row lies on the light
// ground, the lower on the dark one. A list of 3 pictures gives a sheet 3 cells wide and 2 high,
// with picture 2 drawn at x = 2 * size in both rows.
gfx::TBitmap IconSheet(const gfx::TImageList& list) {
    const int size = assets::TrayIconSize;
    gfx::TBitmap sheet(list.Count() * size, 2 * size);
    gfx::FillRect(sheet, {0, 0, sheet.Width(), size}, LightBackground);
    gfx::FillRect(sheet, {0, size, sheet.Width(), 2 * size}, DarkBackground);
    for (int i = 0; i < list.Count(); ++i) {
        list.Draw(sheet, i * size, 0, i);
        list.Draw(sheet, i * size, size, i);
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: render-assets OUTPUT-DIR [SCALE]\n";
        return 2;
    }
    const std::string folder = argv[1];
    const int scale = argc > 2 ? std::atoi(argv[2]) : DefaultScale;
    bool written = true;
    try {
        // The &= still runs the call on its right after an earlier failure, so one file that can't
        // be written doesn't keep the later ones from being tried. An exception, by contrast, ends
        // the whole run at the catch below.
        for (const std::string_view name : assets::PictureNames())
            written &= render::SavePng(assets::Picture(name), scale,
                                       folder + "/" + std::string(name) + ".png");
        for (const std::string_view name : assets::ImageListNames())
            written &= render::SavePng(IconSheet(assets::ImageList(name)), scale,
                                       folder + "/" + std::string(name) + ".png");
        written &= render::SavePng(render::ComposePreview(), scale, folder + "/preview.png");
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    // Partial output counts as failure: the exit code is 1 even when a single file failed.
    if (!written) std::cerr << "some files could not be written\n";
    return written ? 0 : 1;
}
