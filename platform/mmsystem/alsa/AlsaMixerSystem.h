#pragma once
// The mixer system on ALSA. Device 0 is alsa-lib's `default` control
// device (on a desktop with PulseAudio or PipeWire, the sound server's
// master), then one device per sound card; only the devices that open now
// are counted. The MIDI mapper and MIDI output 0 are served by device 0.
// Notifications and reopening need a running Qt event loop.

#include "platform/mmsystem/MixerSystem.h"

#include <memory>

namespace mm::alsa {

std::unique_ptr<TMixerSystem> NewAlsaMixerSystem();

// The cards ALSA lists, by name, and the mixer of one of them: what every
// mixer system offers for choosing a card.
std::vector<std::string> AlsaSoundCardNames();
MMRESULT OpenAlsaSoundCard(const std::string& name, TControlChangeSink sink,
                           std::unique_ptr<TMixerHandle>& handle);

} // namespace mm::alsa
