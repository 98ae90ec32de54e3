#pragma once
// The ALSA back end as a module the programs open only where they need it
// (no sound server answers, or a card is chosen): its entry answers the
// three calls every mixer system needs from ALSA. Built with the programs
// from the same sources, so the types are the same on both sides; the
// version guards against a module left from another build.

#include "platform/mmsystem/MixerSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace mm::alsa {

constexpr const char* AlsaModuleFile = "libkorvane-alsa.so";
constexpr const char* AlsaModuleEntry = "KorvaneAlsaBackEnd";
constexpr int AlsaModuleVersion = 1;

struct TAlsaBackEnd {
    int Version;
    std::unique_ptr<TMixerSystem> (*NewMixerSystem)();
    std::vector<std::string> (*SoundCardNames)();
    MMRESULT (*OpenSoundCard)
    (const std::string& name, TControlChangeSink sink, std::unique_ptr<TMixerHandle>& handle);
};

using TAlsaModuleEntry = const TAlsaBackEnd* (*)();

} // namespace mm::alsa
