#pragma once
// The pictures the forms carry, drawn as XPM text in assets/pictures and
// built into the programs. Each is reached by the name of its component.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"

#include <span>
#include <string_view>

namespace assets {

// The size of one tray icon.
constexpr int TrayIconSize = 16;

// A template picture or mask: "imPreBkg", "imGroove", "imPrePresets",
// "imPreMinimize", "imPreNormalize", "imPreNormalizePressed", "imPreMute",
// "imPreMutePressed", "imPreKnob", "imPreCharset", "imVolumeMask",
// "imKnobMask", "imNormalizeMask", "imMuteMask". Read once, then shared;
// templates are never modified. Raises vcl::Exception for an unknown name
// and gfx::EInvalidGraphic for a damaged picture.
const gfx::TBitmap& Picture(std::string_view name);

// A fresh image list of tray icons with their masks: "ilOriginal" and
// "ilMuted" (four designs each, matching by index) and "ilPreset" (plain
// and highlighted icon of each preset in turn) and "ilAdjust" (the volume
// tray icon's own). Raises as Picture does.
gfx::TImageList ImageList(std::string_view name);

std::span<const std::string_view> PictureNames();
std::span<const std::string_view> ImageListNames();

} // namespace assets
