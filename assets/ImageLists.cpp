// The tray icons, compiled in from their XPM files; "None" pixels form the
// masks.

#include "assets/Assets.h"

#include "assets/AssetReading.h"
#include "platform/gfx/GraphicError.h"

#include <string>

namespace assets {

namespace {

#include "assets/pictures/ilAdjust0.xpm"
#include "assets/pictures/ilMuted0.xpm"
#include "assets/pictures/ilMuted1.xpm"
#include "assets/pictures/ilMuted2.xpm"
#include "assets/pictures/ilMuted3.xpm"
#include "assets/pictures/ilOriginal0.xpm"
#include "assets/pictures/ilOriginal1.xpm"
#include "assets/pictures/ilOriginal2.xpm"
#include "assets/pictures/ilOriginal3.xpm"
#include "assets/pictures/ilPreset0.xpm"
#include "assets/pictures/ilPreset1.xpm"
#include "assets/pictures/ilPreset2.xpm"
#include "assets/pictures/ilPreset3.xpm"
#include "assets/pictures/ilPreset4.xpm"
#include "assets/pictures/ilPreset5.xpm"
#include "assets/pictures/ilPreset6.xpm"
#include "assets/pictures/ilPreset7.xpm"

using TXpm = std::span<const char* const>;

// One named list and its icons. Both members are views, so they must refer to data that lives as
// long as the program, as the string literals and arrays here do.
struct TImageListSource {
    std::string_view Name;
    std::span<const TXpm> Icons;
};

constexpr TXpm Original[] = {ilOriginal0, ilOriginal1, ilOriginal2, ilOriginal3};
// A design is known by its position, so a reordering here must be made in Original too:
// ilOriginal2 and ilMuted2 both sit at index 2. The static_assert below notices a different
// length, not a different order.
constexpr TXpm Muted[] = {ilMuted0, ilMuted1, ilMuted2, ilMuted3};
// Preset n has its plain icon at 2(n-1) and its highlighted icon after it.
constexpr TXpm Preset[] = {ilPreset0, ilPreset1, ilPreset2, ilPreset3,
                           ilPreset4, ilPreset5, ilPreset6, ilPreset7};
// The volume tray icon's own picture.
constexpr TXpm Adjust[] = {ilAdjust0};
static_assert(std::size(Original) == std::size(Muted), "muted designs match by index");

constexpr TImageListSource Sources[] = {
    {"ilOriginal", Original},
    {"ilMuted", Muted},
    {"ilPreset", Preset},
    {"ilAdjust", Adjust},
};

// Built from Sources at compile time, so a new row reaches ImageListNames by itself; its static
// storage keeps the returned span valid.
constexpr auto Names = NamesOf(Sources);

} // namespace

// Parses every icon again on each call. One damaged icon gives up the whole list, as the exception
// leaves before the return.
gfx::TImageList ImageList(std::string_view name) {
    for (const TImageListSource& source : Sources) {
        if (source.Name != name) continue;
        gfx::TImageList list(TrayIconSize, TrayIconSize);
        for (const TXpm icon : source.Icons) {
            const gfx::TXpmImage image = ReadAsset(name, icon);
            // Tested before Add, so the list receives icons of its own size alone. The 16x16 in
            // the message is plain text and has to follow TrayIconSize.
            if (image.Picture.Width() != TrayIconSize || image.Picture.Height() != TrayIconSize)
                throw gfx::EInvalidGraphic(std::string(name) + ": an icon is not 16x16");
            list.Add(image.Picture, image.Mask);
        }
        return list;
    }
    throw UnknownAsset("image list", name);
}

std::span<const std::string_view> ImageListNames() {
    return Names;
}

} // namespace assets
