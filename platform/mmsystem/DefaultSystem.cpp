#include "alsa/AlsaModule.h"
#include "pulse/PulseMixerSystem.h"

#include "platform/loader/Library.h"

#include <cstdio>

namespace mm {
namespace {

// The ALSA back end, opened the first time a machine needs it and kept
// until exit (the handles it makes run its code); null, said once on
// standard error, when its module is missing or from another build.
const alsa::TAlsaBackEnd* AlsaBackEnd() {
    static const alsa::TAlsaBackEnd* const backEnd = []() -> const alsa::TAlsaBackEnd* {
        loader::TLibraryHandle module = loader::LoadLibrary(alsa::AlsaModuleFile);
        std::string problem = module ? std::string() : loader::LastLoadError();
        const alsa::TAlsaBackEnd* found = nullptr;
        if (module) {
            const auto entry = reinterpret_cast<alsa::TAlsaModuleEntry>(
                loader::GetProcAddress(module, alsa::AlsaModuleEntry));
            found = entry ? entry() : nullptr;
            if (!found || found->Version != alsa::AlsaModuleVersion) {
                problem = "it is from another build";
                found = nullptr;
            }
        }
        if (!found)
            std::fprintf(stderr, "The ALSA back end (%s) could not be loaded: %s\n",
                         alsa::AlsaModuleFile, problem.c_str());
        return found;
    }();
    return backEnd;
}

// Where neither a server nor the ALSA back end is there: no device, which
// the programs report as they report a machine without a sound card.
class TNoMixers : public TMixerSystem {
public:
    std::uint32_t GetNumDevs() override { return 0; }
    std::uint32_t GetWaveOutNumDevs() override { return 0; }
    MMRESULT Open(std::int32_t, TMixerOpenBy, TControlChangeSink,
                  std::unique_ptr<TMixerHandle>&) override {
        return MMSYSERR_BADDEVICEID;
    }
};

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
    std::vector<std::string> SoundCardNames() override {
        const alsa::TAlsaBackEnd* alsa = AlsaBackEnd();
        return alsa ? alsa->SoundCardNames() : std::vector<std::string>{};
    }
    MMRESULT OpenSoundCard(const std::string& name, TControlChangeSink sink,
                           std::unique_ptr<TMixerHandle>& handle) override {
        const alsa::TAlsaBackEnd* alsa = AlsaBackEnd();
        return alsa ? alsa->OpenSoundCard(name, std::move(sink), handle) : MMSYSERR_BADDEVICEID;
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
        const alsa::TAlsaBackEnd* alsa = AlsaBackEnd();
        return std::make_unique<TWithSoundCards>(alsa ? alsa->NewMixerSystem()
                                                      : std::make_unique<TNoMixers>());
    }();
    return *system;
}

} // namespace mm
