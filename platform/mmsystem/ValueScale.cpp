/*
 * Scales integers between two ranges in 64-bit arithmetic, both directions sharing one rounding
 * helper so that ties are treated alike.
 */
#include "ValueScale.h"

#include <algorithm>

namespace mm {
namespace {

// numerator / denominator rounded to the nearest integer, halves to even;
// both are non-negative and the denominator is not zero.
std::int64_t DivideRoundingHalfToEven(std::int64_t numerator, std::int64_t denominator) {
    // 5 / 2 has quotient 2 and a tie, and stays 2; 7 / 2 has quotient 3 and a tie, and becomes 4.
    std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

} // namespace

std::uint32_t ToPresented(long raw, long rawMin, long rawMax, std::uint32_t top) {
    if (rawMax <= rawMin) return 0;
    // Widened before subtracting, because a 32-bit range may span more than a 32-bit long holds.
    // Raw 1 in 0..2 with top 65535 gives 32767.5, hence 32768.
    const std::int64_t offset = std::clamp(raw, rawMin, rawMax) - std::int64_t{rawMin};
    const std::int64_t span = std::int64_t{rawMax} - rawMin;
    return static_cast<std::uint32_t>(DivideRoundingHalfToEven(offset * top, span));
}

long ToRaw(std::uint32_t value, long rawMin, long rawMax, std::uint32_t top) {
    if (rawMax <= rawMin || top == 0) return rawMin;
    const std::int64_t span = std::int64_t{rawMax} - rawMin;
    const std::int64_t bounded = std::min(value, top);
    return static_cast<long>(rawMin + DivideRoundingHalfToEven(bounded * span, top));
}

} // namespace mm
