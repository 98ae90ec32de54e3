#pragma once
// A skin's scheme with some values changed, before the rebuild step a test
// looks at.

#include "window/Skin.h"

namespace window {

template <class TChange> void ChangeScheme(TSkin& skin, TChange change) {
    TColourScheme scheme = skin.Scheme();
    change(scheme);
    skin.SetScheme(scheme);
}

} // namespace window
