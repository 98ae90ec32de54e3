/*
 * Parses a compiled-in XPM so that damage is reported under the asset's own name, and words the
 * error for names that no table holds.
 */
#include "assets/AssetReading.h"

#include "platform/gfx/GraphicError.h"

#include <string>

namespace assets {

gfx::TXpmImage ReadAsset(std::string_view name, std::span<const char* const> xpm) {
    try {
        return gfx::ParseXpm(xpm);
    } catch (const gfx::EInvalidGraphic& error) {
        // Rethrown as the type that was caught, so handlers for gfx::EInvalidGraphic still match.
        throw gfx::EInvalidGraphic(std::string(name) + ": " + error.Message());
    }
}

vcl::Exception UnknownAsset(std::string_view kind, std::string_view name) {
    return vcl::Exception("There is no " + std::string(kind) + " named \"" + std::string(name) +
                          "\"");
}

} // namespace assets
