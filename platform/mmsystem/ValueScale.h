#pragma once
// The linear mapping between a control's raw range on the device and the
// range the mixer interface presents (0..65535, or 0..1 for a switch).
// Raw ranges are those of a device (an ALSA element, the server's volume scale), 32-bit wide. Where
// the mapping falls between two integers, halves go to the even neighbour.

#include <cstdint>

namespace mm {

// The presented range of a volume or tone control.
constexpr std::uint32_t PresentedMaximum = 65535;
// The presented range of a switch.
constexpr std::uint32_t SwitchMaximum = 1;

// A raw reading in [0, top]; readings outside [rawMin, rawMax] (another
// program beyond 100 %) are clamped first. An empty range reads as 0.
std::uint32_t ToPresented(long raw, long rawMin, long rawMax, std::uint32_t top);

// A presented value in [0, top] as the raw value closest to it.
long ToRaw(std::uint32_t value, long rawMin, long rawMax, std::uint32_t top);

} // namespace mm
