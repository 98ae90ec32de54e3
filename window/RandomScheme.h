#pragma once
// A scheme drawn at random, as the options dialog's "Random" draws it:
// each colour's blue, green and red uniform in 0..255, one tray design for
// both states and one of the three gradients. No contrast rule applies.

#include "Scheme.h"
#include "TrayPictures.h"

#include <random>

namespace window {

TScheme RandomScheme(std::mt19937& generator);

} // namespace window
