// The scheme decoder on any bytes: it must not crash, must not read past the
// input, and whatever it accepts holds only values the dialog can show.

#include "options/SchemeFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    options::TSchemeRecord record{};
    window::TScheme scheme;
    const window::TScheme before = scheme;
    const options::TSchemeLoadResult result =
        options::DecodeScheme(std::span<const std::uint8_t>(data, size), record, scheme);
    const bool iconsShown = scheme.TrayIconOriginal >= 0 && scheme.TrayIconOriginal <= 3 &&
                            scheme.TrayIconMuted >= 0 && scheme.TrayIconMuted <= 3;
    const bool gradientKnown = scheme.Colours.FGradientType <= 2;
    const bool untouched = result.Layout != options::TSchemeLayout::slNone || scheme == before;
    if (!iconsShown || !gradientKnown || !untouched) std::abort();
    // What was read saves again.
    options::EncodeScheme(scheme, record);
    return 0;
}
