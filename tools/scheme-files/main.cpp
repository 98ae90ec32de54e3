// Writes the example colour schemes that are installed with the program:
// scheme-files FOLDER writes one .kvt file each into FOLDER.

#include "options/SchemeFile.h"
#include "window/ColourScheme.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

struct TExample {
    const char* File;
    window::TScheme Scheme;
};

// Fills a scheme from a plain list of colours, so that an example below can be written as a short
// table.
window::TScheme Scheme(const char* name, std::uint8_t gradient,
                       std::initializer_list<gfx::TColor> colours, int trayIcon) {
    window::TScheme scheme;
    scheme.Name = name;
    window::TColourScheme& c = scheme.Colours;
    c.FGradientType = gradient;
    // The order of these pointers gives the list its meaning: the third colour of "Ember",
    // RGB(230, 160, 60), meets k = 2 and lands in FSliderColor. Reordering them would silently
    // swap colours in every example.
    gfx::TColor* fields[] = {&c.FBkgColor,          &c.FPresetsColor,     &c.FSliderColor,
                             &c.FHighColor,         &c.FMidColor,         &c.FLowColor,
                             &c.FIndicatorBkgColor, &c.FIndicatorFrgColor};
    int k = 0;
    // A list may hold at most eight colours, one for each pointer above. A shorter one leaves the
    // remaining fields as the new scheme had them.
    for (const gfx::TColor colour : colours)
        *fields[k++] = colour;
    // One index serves both states, so an example uses the same design number for its normal and
    // its muted icon.
    scheme.TrayIconOriginal = trayIcon;
    scheme.TrayIconMuted = trayIcon;
    return scheme;
}

using gfx::RGB;

// Background, buttons, sliders, high, mid, low, indicator background and ink.
const TExample Examples[] = {
    {"classic.kvt",
     Scheme("Classic", window::gtRadial,
            {RGB(192, 192, 192), RGB(100, 200, 100), RGB(100, 200, 100), RGB(255, 151, 151),
             RGB(255, 255, 0), RGB(13, 255, 13), RGB(0, 128, 0), RGB(0, 255, 0)},
            0)},
    {"night.kvt", Scheme("Night", window::gtLinear,
                         {RGB(70, 74, 86), RGB(96, 120, 180), RGB(140, 150, 200), RGB(120, 60, 200),
                          RGB(60, 90, 220), RGB(20, 40, 120), RGB(10, 10, 30), RGB(120, 170, 255)},
                         2)},
    {"ember.kvt",
     Scheme("Ember", window::gtCorner,
            {RGB(150, 120, 100), RGB(220, 120, 40), RGB(230, 160, 60), RGB(255, 40, 20),
             RGB(255, 150, 0), RGB(120, 40, 0), RGB(40, 10, 0), RGB(255, 140, 0)},
            1)},
    {"ocean.kvt",
     Scheme("Ocean", window::gtRadial,
            {RGB(150, 190, 200), RGB(40, 140, 170), RGB(60, 170, 190), RGB(230, 250, 255),
             RGB(40, 180, 220), RGB(0, 60, 120), RGB(0, 40, 60), RGB(0, 220, 255)},
            3)},
};

} // namespace

int main(int argc, char** argv) {
    // Exactly one argument is taken. The exit code is 2 for wrong usage, 1 for a file that
    // couldn't be saved and 0 when all are written.
    if (argc != 2) {
        std::cerr << "usage: scheme-files FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Creates missing parent folders too, and does nothing if the folder is already there.
    std::filesystem::create_directories(folder);
    for (const TExample& example : Examples) {
        const std::string path = (folder / example.File).string();
        const options::TSchemeSaveResult result = options::SaveSchemeFile(path, example.Scheme);
        // The first failure ends the run. Files saved before it stay in the folder, and the later
        // examples are not tried.
        if (!result.Written) {
            std::cerr << "scheme-files: " << result.Error << "\n";
            return 1;
        }
    }
    return 0;
}
