#include "alsa/AlsaMixerSystem.h"
#include "pulse/PulseMixerSystem.h"

namespace mm {

// The sound server's own protocol where one answers; ALSA on a machine
// without one (a card's own controls, tone controls where it has them).
TMixerSystem& DefaultMixerSystem() {
    static const std::unique_ptr<TMixerSystem> system = []() -> std::unique_ptr<TMixerSystem> {
        if (auto pulse = pulse::ConnectPulseMixerSystem()) return pulse;
        return alsa::NewAlsaMixerSystem();
    }();
    return *system;
}

} // namespace mm
