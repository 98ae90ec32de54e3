#include "alsa/AlsaMixerSystem.h"
#include "pulse/PulseMixerSystem.h"

namespace mm {
namespace {

// Whichever back end serves the default, the cards to choose from are the
// ones ALSA lists, each opened on its own controls.
class TWithSoundCards : public TMixerSystem {
public:
    explicit TWithSoundCards(std::unique_ptr<TMixerSystem> system) : FSystem(std::move(system)) {}

    std::uint32_t GetNumDevs() override { return FSystem->GetNumDevs(); }
    std::uint32_t GetWaveOutNumDevs() override { return FSystem->GetWaveOutNumDevs(); }
    MMRESULT Open(std::int32_t deviceId, TMixerOpenBy by, TControlChangeSink sink,
                  std::unique_ptr<TMixerHandle>& handle) override {
        return FSystem->Open(deviceId, by, std::move(sink), handle);
    }
    std::vector<std::string> SoundCardNames() override { return alsa::AlsaSoundCardNames(); }
    MMRESULT OpenSoundCard(const std::string& name, TControlChangeSink sink,
                           std::unique_ptr<TMixerHandle>& handle) override {
        return alsa::OpenAlsaSoundCard(name, std::move(sink), handle);
    }

private:
    std::unique_ptr<TMixerSystem> FSystem;
};

} // namespace

// The sound server's own protocol where one answers; ALSA on a machine
// without one (a card's own controls, tone controls where it has them).
TMixerSystem& DefaultMixerSystem() {
    static const std::unique_ptr<TMixerSystem> system = []() -> std::unique_ptr<TMixerSystem> {
        if (auto pulse = pulse::ConnectPulseMixerSystem())
            return std::make_unique<TWithSoundCards>(std::move(pulse));
        return std::make_unique<TWithSoundCards>(alsa::NewAlsaMixerSystem());
    }();
    return *system;
}

} // namespace mm
