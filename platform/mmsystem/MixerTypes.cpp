/*
 * Moves product names into and out of their fixed 32-byte field and applies the size rule for
 * control values.
 */
#include "MixerTypes.h"

#include <algorithm>
#include <cstring>

namespace mm {

std::string TMixerCaps::Name() const {
    const auto end = std::find(ProductName.begin(), ProductName.end(), '\0');
    return std::string(ProductName.begin(), end);
}

// A 40-character name keeps its first 31 characters.
void TMixerCaps::SetName(const std::string& name) {
    ProductName.fill('\0');
    // The last byte stays zero so that the field is always terminated.
    std::memcpy(ProductName.data(), name.data(), std::min(name.size(), MAXPNAMELEN - 1));
}

MMRESULT CheckDetails(const TControlDetails& details, std::uint32_t lineChannels,
                      std::size_t bufferSize) {
    if (details.Channels == 0 || details.Channels > lineChannels) return MMSYSERR_INVALPARAM;
    // Two channels with MultipleItems 0 need 2 values; with 3 items, 6.
    if (bufferSize < details.ValueCount()) return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

} // namespace mm
