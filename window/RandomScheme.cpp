/*
 * Fills a scheme by drawing from the caller's generator, first the eight colours, then the tray
 * design, then the gradient, so equal generator states give equal schemes.
 */
#include "RandomScheme.h"

#include "TrayPictures.h"

namespace window {
namespace {

constexpr int ChannelLevels = 256;
constexpr int GradientTypes = 3;
constexpr const char* RandomSchemeName = "Random";

} // namespace

TScheme RandomScheme(std::mt19937& generator) {
    // Both ends of the distribution are included, so 256 - 1 gives levels 0 to 255.
    std::uniform_int_distribution<int> level(0, ChannelLevels - 1);
    const auto colour = [&] {
        // Separate statements fix the order blue, green, red; draws written as call arguments
        // would have no set order.
        const int blue = level(generator);
        const int green = level(generator);
        const int red = level(generator);
        return gfx::RGB(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                        static_cast<std::uint8_t>(blue));
    };
    TScheme scheme;
    scheme.Name = RandomSchemeName;
    // The order in which the options dialog draws its panels.
    TColourScheme& c = scheme.Colours;
    for (gfx::TColor* panel :
         {&c.FBkgColor, &c.FHighColor, &c.FLowColor, &c.FSliderColor, &c.FMidColor,
          &c.FIndicatorBkgColor, &c.FIndicatorFrgColor, &c.FPresetsColor})
        *panel = colour();
    scheme.TrayIconOriginal =
        std::uniform_int_distribution<int>(0, TTrayPictures::DesignCount - 1)(generator);
    scheme.TrayIconMuted = scheme.TrayIconOriginal;
    c.FGradientType = static_cast<std::uint8_t>(
        std::uniform_int_distribution<int>(0, GradientTypes - 1)(generator));
    return scheme;
}

} // namespace window
