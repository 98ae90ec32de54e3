#pragma once
// The two record layouts of a colour-scheme file: version 1 (340 bytes, the
// one written) and the earlier one (292 bytes, read only). Integers are
// little-endian; a colour is 0x00BBGGRR; the name is length-prefixed
// Windows-1252.

#include <array>
#include <cstddef>
#include <cstdint>

namespace options {

inline constexpr std::size_t NameCapacity = 255;
inline constexpr std::size_t ColourSize = 4;
inline constexpr std::size_t IconSize = 4;
// Background, reserved slot, buttons, sliders, high, mid, low, indicator
// background, indicator foreground.
inline constexpr std::size_t ColourSlots = 9;

namespace v1 {
inline constexpr std::size_t Version = 0x000;
inline constexpr std::size_t NameLength = 0x001;
inline constexpr std::size_t Name = 0x002;
inline constexpr std::size_t Colours = 0x104;
inline constexpr std::size_t GradientType = 0x128;
inline constexpr std::size_t TrayIconOriginal = 0x12C;
inline constexpr std::size_t TrayIconMuted = 0x130;
inline constexpr std::size_t Reserved = 0x134;
inline constexpr std::size_t ReservedSize = 32;
inline constexpr std::size_t Size = 340;
inline constexpr std::uint8_t WrittenVersion = 1;

// Three filler bytes after the name and after the gradient byte.
static_assert(Name + NameCapacity + 3 == Colours);
static_assert(Colours + ColourSlots * ColourSize == GradientType);
static_assert(GradientType + 1 + 3 == TrayIconOriginal);
static_assert(TrayIconOriginal + IconSize == TrayIconMuted);
static_assert(TrayIconMuted + IconSize == Reserved);
static_assert(Reserved + ReservedSize == Size);
} // namespace v1

namespace legacy {
inline constexpr std::size_t NameLength = 0x000;
inline constexpr std::size_t Name = 0x001;
inline constexpr std::size_t Colours = 0x100;
inline constexpr std::size_t Size = 292;

static_assert(Name + NameCapacity == Colours);
static_assert(Colours + ColourSlots * ColourSize == Size);
} // namespace legacy

// Where each colour of the scheme sits among the slots; slot 1 is reserved.
inline constexpr std::size_t BkgSlot = 0;
inline constexpr std::size_t PresetsSlot = 2;
inline constexpr std::size_t SliderSlot = 3;
inline constexpr std::size_t HighSlot = 4;
inline constexpr std::size_t MidSlot = 5;
inline constexpr std::size_t LowSlot = 6;
inline constexpr std::size_t IndicatorBkgSlot = 7;
inline constexpr std::size_t IndicatorFrgSlot = 8;

// The version-1 record as bytes: what a save writes and a load reads into.
using TSchemeRecord = std::array<std::uint8_t, v1::Size>;

} // namespace options
