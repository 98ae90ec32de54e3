#include "MixerTypes.h"

#include <algorithm>
#include <cstring>

namespace mm {

std::string TMixerCaps::Name() const {
    const auto end = std::find(ProductName.begin(), ProductName.end(), '\0');
    return std::string(ProductName.begin(), end);
}

void TMixerCaps::SetName(const std::string& name) {
    ProductName.fill('\0');
    // The last byte stays zero so that the field is always terminated.
    std::memcpy(ProductName.data(), name.data(), std::min(name.size(), MAXPNAMELEN - 1));
}

} // namespace mm
