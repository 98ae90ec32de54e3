#pragma once
// What render-skin draws: a colour scheme, a gradient type, a mixer state
// and the indicator's text, read from the command line.

#include "window/ColourScheme.h"

#include <cstdint>
#include <optional>
#include <string>

namespace render {

struct TRenderOptions {
    std::string Folder;
    std::string Prefix = "skin";
    int Scale = 1;
    window::TColourScheme Scheme = window::DefaultColourScheme;
    bool FreeEdition = false;
    std::uint32_t Left = 0xC000, Right = 0xC000; // volume channels, 0..65535
    std::uint32_t Treble = 0x8000, Bass = 0x8000;
    bool Muted = false;
    bool ToneControls = true;
    bool Reverse = false;
    std::optional<std::string> Text; // otherwise the volume or "Muted"
    int Ticks = 1;                   // indicator ticks before the picture is taken
};

// Nothing, with a message on standard error, for a bad command line.
std::optional<TRenderOptions> ParseOptions(int argc, char** argv);

extern const char* const Usage;

} // namespace render
