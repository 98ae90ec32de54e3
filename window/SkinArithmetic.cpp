#include "SkinArithmetic.h"

#include <bit>

namespace window {
namespace {

constexpr int FactorBits = 40;
constexpr int MaxChannel = 255;

} // namespace

std::uint64_t RoundHalfEvenShift(std::uint64_t numerator, int shift) {
    if (shift <= 0) return numerator << -shift;
    const std::uint64_t quotient = numerator >> shift;
    const std::uint64_t remainder = numerator & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1))) return quotient + 1;
    return quotient;
}

TTintFactor TintFactor(std::uint8_t channel) {
    if (channel == 0) return {};
    // Choose the shift so that the mantissa has exactly 40 bits:
    // 2^39 <= channel x 2^shift / 192 < 2^40.
    int shift = FactorBits - 1;
    while ((std::uint64_t{channel} << shift) / TintNeutralGrey <
           (std::uint64_t{1} << (FactorBits - 1)))
        ++shift;
    while ((std::uint64_t{channel} << shift) / TintNeutralGrey >= (std::uint64_t{1} << FactorBits))
        --shift;
    const std::uint64_t scaled = std::uint64_t{channel} << shift;
    std::uint64_t mantissa = scaled / TintNeutralGrey;
    // Ties away from zero: a remainder of half the divisor or more rounds up.
    if ((scaled % TintNeutralGrey) * 2 >= TintNeutralGrey) ++mantissa;
    return {mantissa, shift};
}

std::uint8_t TintChannel(std::uint8_t templateValue, TTintFactor factor) {
    if (factor.Mantissa == 0) return 0;
    const std::uint64_t value = RoundHalfEvenShift(templateValue * factor.Mantissa, factor.Shift);
    return static_cast<std::uint8_t>(value > MaxChannel ? MaxChannel : value);
}

std::uint8_t GradientChannel(std::uint8_t from, std::uint8_t to, int step) {
    // 32 x value is exact, so the quotient by 32 is a shift by 5.
    const std::uint64_t numerator =
        std::uint64_t{from} * (GradientSteps - step) + std::uint64_t{to} * step;
    constexpr int StepShift = std::countr_zero(static_cast<unsigned>(GradientSteps));
    return static_cast<std::uint8_t>(RoundHalfEvenShift(numerator, StepShift));
}

} // namespace window
