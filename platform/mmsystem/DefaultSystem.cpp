#include "SimulatedMixer.h"

namespace mm {

// Until a real back end is built the platform offers no mixer device.
TMixerSystem& DefaultMixerSystem() {
    static TSimulatedMixerSystem none;
    return none;
}

} // namespace mm
