// render-skin OUTPUT-DIR [options]: writes PREFIX.png, the composed window
// cut to its outline, and PREFIX-tray-*.png, every tray picture, for a
// colour scheme, gradient type and mixer state (see --help).

#include "OutlinedPng.h"
#include "RenderOptions.h"
#include "Scene.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    const auto options = render::ParseOptions(argc, argv);
    if (!options) {
        std::cerr << render::Usage;
        return 2;
    }
    try {
        const render::TScene scene = render::RenderScene(*options);
        const std::string stem = options->Folder + "/" + options->Prefix;
        bool written = render::SaveWindowPng(scene.Window, options->Scale, stem + ".png");
        for (const render::TNamedIcon& icon : scene.Icons)
            written &=
                render::SaveIconPng(icon.Icon, options->Scale, stem + "-" + icon.Name + ".png");
        if (!written) {
            std::cerr << "render-skin: some files could not be written\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "render-skin: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
