#include "alsa/AlsaMixerSystem.h"

namespace mm {

TMixerSystem& DefaultMixerSystem() {
    static const std::unique_ptr<TMixerSystem> system = alsa::NewAlsaMixerSystem();
    return *system;
}

} // namespace mm
