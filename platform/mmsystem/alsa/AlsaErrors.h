#pragma once
// What an alsa-lib error (a negative errno) means to callers of the mixer
// interface.

#include "platform/mmsystem/MixerTypes.h"

namespace mm::alsa {

// The result code of a failed alsa-lib call; `error` is negative.
MMRESULT ResultOfAlsaError(int error);

// True when the device has gone away (a sound server stopped, a card was
// pulled) rather than refused one request.
bool MeansDeviceGone(int error);

} // namespace mm::alsa
