// The template pictures and masks, compiled in from their XPM files.

#include "assets/Assets.h"

#include "assets/AssetReading.h"
#include "platform/gfx/Xpm.h"

#include <map>
#include <string>

namespace assets {

namespace {

#include "assets/pictures/imGroove.xpm"
#include "assets/pictures/imKnobMask.xpm"
#include "assets/pictures/imMuteMask.xpm"
#include "assets/pictures/imNormalizeMask.xpm"
#include "assets/pictures/imPreBkg.xpm"
#include "assets/pictures/imPreCharset.xpm"
#include "assets/pictures/imPreKnob.xpm"
#include "assets/pictures/imPreMinimize.xpm"
#include "assets/pictures/imPreMute.xpm"
#include "assets/pictures/imPreMutePressed.xpm"
#include "assets/pictures/imPreNormalize.xpm"
#include "assets/pictures/imPreNormalizePressed.xpm"
#include "assets/pictures/imPrePresets.xpm"
#include "assets/pictures/imVolumeMask.xpm"

// Views of the name and of the XPM lines, not copies; the compiled-in arrays behind them last as
// long as the program.
struct TPictureSource {
    std::string_view Name;
    std::span<const char* const> Xpm;
};

constexpr TPictureSource Sources[] = {
    {"imPreBkg", imPreBkg},
    {"imGroove", imGroove},
    {"imPrePresets", imPrePresets},
    {"imPreMinimize", imPreMinimize},
    {"imPreNormalize", imPreNormalize},
    {"imPreNormalizePressed", imPreNormalizePressed},
    {"imPreMute", imPreMute},
    {"imPreMutePressed", imPreMutePressed},
    {"imPreKnob", imPreKnob},
    {"imPreCharset", imPreCharset},
    {"imVolumeMask", imVolumeMask},
    {"imKnobMask", imKnobMask},
    {"imNormalizeMask", imNormalizeMask},
    {"imMuteMask", imMuteMask},
};

// Follows the order of Sources and backs the span that PictureNames returns, so it must stay in
// static storage.
constexpr auto Names = NamesOf(Sources);

} // namespace

// Callers may hold on to the reference: entries are never erased, and a std::map does not move its
// elements when others are added. A container that relocates them would break this.
const gfx::TBitmap& Picture(std::string_view name) {
    // Read on first use and kept for the life of the program.
    static std::map<std::string, gfx::TBitmap, std::less<>> loaded;
    // The std::less<> comparator lets find take the string_view directly, without building a
    // std::string for each lookup.
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
    // ReadAsset runs before emplace, so a damaged picture leaves no entry behind and the next
    // request parses it again. The mask of the parsed image is dropped.
    for (const TPictureSource& source : Sources)
        if (source.Name == name)
            return loaded.emplace(name, ReadAsset(name, source.Xpm).Picture).first->second;
    throw UnknownAsset("picture", name);
}

std::span<const std::string_view> PictureNames() {
    return Names;
}

} // namespace assets
