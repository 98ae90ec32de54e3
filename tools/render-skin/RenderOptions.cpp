/*
 * Reads the command line into one options record, starting from its defaults and overwriting a
 * field for each option found. The main loop tries an argument first as a flag and then as a name
 * whose value is the next argument; small parsers below it check the ranges. The first bad option
 * ends the reading with a message and no result, so the caller never sees a half-read record.
 * Options apply from left to right, and a later one wins over an earlier one for the same field.
 */
#include "RenderOptions.h"

#include "window/RandomScheme.h"

#include <cstdlib>
#include <iostream>
#include <random>
#include <string_view>

namespace render {

const char* const Usage =
    "usage: render-skin OUTPUT-DIR [options]\n"
    "  --prefix NAME          file names start with NAME (default skin)\n"
    "  --scale N              enlarge by a whole factor (default 1)\n"
    "  --scheme default|random[:SEED]\n"
    "  --gradient linear|radial|corner|N\n"
    "  --volume LEFT,RIGHT    channel values 0..65535\n"
    "  --treble V, --bass V   tone values 0..65535\n"
    "  --muted, --reverse     the mixer muted; channels exchanged on the dial\n"
    "  --no-tone              a card without treble and bass controls\n"
    "  --text TEXT            the indicator's text\n"
    "  --ticks N              indicator ticks before the picture (default 1)\n"
    "  --free                 the free edition's skin\n";

namespace {

// Base 0 lets the prefix choose the number system: "0x8000" gives 32768, "010" gives 8 and "10"
// gives 10.
std::optional<long> Number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtol needs a terminating zero, which a string_view doesn't promise.
    const std::string copy(text);
    const long value = std::strtol(copy.c_str(), &end, 0);
    // The number must take up the whole text: "12a" stops at the "a" and is refused.
    if (*end != '\0') return std::nullopt;
    return value;
}

std::optional<std::uint32_t> Channel(std::string_view text) {
    const auto value = Number(text);
    if (!value || *value < 0 || *value > 0xFFFF) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

bool ParseScheme(std::string_view text, TRenderOptions& options) {
    if (text == "default") {
        options.Scheme = window::DefaultColourScheme;
        return true;
    }
    if (text.substr(0, 6) != "random") return false;
    std::uint32_t seed = std::random_device{}();
    // Text after "random" must be a colon and a number. "random:7" gives seed 7, while "randomly"
    // and "random:" are refused.
    if (text.size() > 6) {
        const auto value = text[6] == ':' ? Number(text.substr(7)) : std::nullopt;
        if (!value) return false;
        seed = static_cast<std::uint32_t>(*value);
    }
    // A given seed restarts the same number sequence; without one the seed comes from the random
    // device.
    std::mt19937 generator(seed);
    options.Scheme = window::RandomScheme(generator).Colours;
    return true;
}

// Besides the three names, any number from 0 to 255 is taken as it is, so types without a name
// here can be drawn too.
std::optional<std::uint8_t> Gradient(std::string_view text) {
    if (text == "linear") return window::gtLinear;
    if (text == "radial") return window::gtRadial;
    if (text == "corner") return window::gtCorner;
    const auto value = Number(text);
    if (!value || *value < 0 || *value > 0xFF) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

bool ParseVolume(std::string_view text, TRenderOptions& options) {
    // The first comma divides the pair. In "1,2,3" the right part is "2,3", which is no number, so
    // the whole value is refused.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    const auto left = Channel(text.substr(0, comma));
    const auto right = Channel(text.substr(comma + 1));
    // Both halves are checked before either is stored, so a bad value leaves the volume as it was.
    if (!left || !right) return false;
    options.Left = *left;
    options.Right = *right;
    return true;
}

// One option with its value; false when it is unknown or its value bad.
bool ParseValued(std::string_view name, std::string_view value, TRenderOptions& options) {
    if (name == "--prefix") {
        options.Prefix = value;
        return !value.empty();
    }
    if (name == "--scale" || name == "--ticks") {
        const auto number = Number(value);
        // The scale runs from 1 to 64, the ticks from 0 to 64; 0 ticks takes the picture before
        // the indicator moves.
        if (!number || *number < (name == "--scale" ? 1 : 0) || *number > 64) return false;
        (name == "--scale" ? options.Scale : options.Ticks) = static_cast<int>(*number);
        return true;
    }
    if (name == "--scheme") return ParseScheme(value, options);
    if (name == "--gradient") {
        const auto type = Gradient(value);
        // This changes one field of the scheme, whereas --scheme replaces the scheme as a whole. A
        // --gradient therefore has to follow --scheme on the command line to have an effect.
        if (type) options.Scheme.FGradientType = *type;
        return type.has_value();
    }
    if (name == "--volume") return ParseVolume(value, options);
    if (name == "--treble" || name == "--bass") {
        const auto channel = Channel(value);
        if (channel) (name == "--treble" ? options.Treble : options.Bass) = *channel;
        return channel.has_value();
    }
    if (name == "--text") {
        options.Text = std::string(value);
        return true;
    }
    return false;
}

bool ParseFlag(std::string_view name, TRenderOptions& options) {
    if (name == "--muted")
        options.Muted = true;
    else if (name == "--reverse")
        options.Reverse = true;
    else if (name == "--no-tone")
        options.ToneControls = false;
    else if (name == "--free")
        options.FreeEdition = true;
    else
        return false;
    return true;
}

} // namespace

std::optional<TRenderOptions> ParseOptions(int argc, char** argv) {
    // The folder comes first and is required. An option in its place, such as --help, also gives
    // nothing, and the caller then prints the usage.
    if (argc < 2 || std::string_view(argv[1]).starts_with("--")) return std::nullopt;
    TRenderOptions options;
    options.Folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (ParseFlag(name, options)) continue;
        // The value is the next argument whatever it looks like, so a text may start with dashes.
        // A name at the very end has no value and falls through to the error.
        if (i + 1 < argc && ParseValued(name, argv[i + 1], options)) {
            // Steps over the value, which would otherwise be read as an option of its own.
            ++i;
            continue;
        }
        std::cerr << "render-skin: bad option " << name << "\n";
        return std::nullopt;
    }
    return options;
}

} // namespace render
