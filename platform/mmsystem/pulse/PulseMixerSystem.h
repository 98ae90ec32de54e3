#pragma once
// The mixer system on the sound server's own protocol: device 0 is the
// server's default output. Chosen when a server answers at start-up.

#include "platform/mmsystem/MixerSystem.h"

#include <memory>

namespace mm::pulse {

// Connects once; the device count and every open use that connection.
// None when no sound server answers.
std::unique_ptr<TMixerSystem> ConnectPulseMixerSystem();

} // namespace mm::pulse
