#pragma once
// The per-channel arithmetic of the skin: tinting grey templates with a
// scheme colour, the dial and tone-bar gradient steps, and the darkening of
// the muted dial. Channels are 0..255; every rounding is stated below.

#include <cstdint>

namespace window {

// A template grey of TintNeutralGrey reproduces the scheme colour exactly.
constexpr int TintNeutralGrey = 192;

// The tint factor of one colour channel c: c / 192 held with 40 significant
// bits, rounded with ties away from zero, as a fixed-point mantissa.
struct TTintFactor {
    std::uint64_t Mantissa = 0; // 0 for a black channel
    int Shift = 0;              // factor = Mantissa / 2^Shift
};
TTintFactor TintFactor(std::uint8_t channel);

// t x factor, rounded to the nearest integer with halves to even, capped at 255.
std::uint8_t TintChannel(std::uint8_t templateValue, TTintFactor factor);

// The dial has 32 upper steps from high to mid and 33 lower steps from mid
// to low; each is (from x (32 - i) + to x i) / 32, halves to even.
constexpr int GradientSteps = 32;
std::uint8_t GradientChannel(std::uint8_t from, std::uint8_t to, int step);

// The engraved centre line of the dial: its dark and light columns.
constexpr std::uint8_t DarkenedChannel(std::uint8_t value) {
    return value / 4 * 3;
}
constexpr std::uint8_t LightenedChannel(std::uint8_t value) {
    const int lighter = value / 3 * 4;
    return static_cast<std::uint8_t>(lighter > 255 ? 255 : lighter);
}

// Rounds numerator / 2^shift to the nearest integer, halves to even.
std::uint64_t RoundHalfEvenShift(std::uint64_t numerator, int shift);

} // namespace window
