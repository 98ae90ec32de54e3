#include "PulseMixerSystem.h"

#include "PulseHandle.h"

namespace mm::pulse {
namespace {

// The MIDI output device that, besides the mapper, has a mixer: the one
// the server plays.
constexpr std::int32_t ServedMidiOutDevice = 0;
constexpr std::int32_t ServerDevice = 0;

class TPulseMixerSystem : public TMixerSystem {
public:
    explicit TPulseMixerSystem(std::unique_ptr<TPulseServer> server) : FServer(std::move(server)) {}

    // The server is one device while it has an output.
    std::uint32_t GetNumDevs() override {
        FServer->Pump();
        return FServer->Sink() ? 1 : 0;
    }

    std::uint32_t GetWaveOutNumDevs() override { return GetNumDevs(); }

    MMRESULT Open(std::int32_t deviceId, TMixerOpenBy by, TControlChangeSink sink,
                  std::unique_ptr<TMixerHandle>& handle) override {
        if (by == TMixerOpenBy::MidiOutDevice) {
            if (deviceId != MIDI_MAPPER && deviceId != ServedMidiOutDevice)
                return MMSYSERR_BADDEVICEID;
            deviceId = ServerDevice;
        }
        if (deviceId != ServerDevice) return MMSYSERR_BADDEVICEID;
        FServer->Pump();
        if (!FServer->Sink()) return MMSYSERR_NODRIVER;
        handle = std::make_unique<TPulseHandle>(FServer, std::move(sink));
        return MMSYSERR_NOERROR;
    }

private:
    std::shared_ptr<TPulseServer> FServer;
};

} // namespace

std::unique_ptr<TMixerSystem> ConnectPulseMixerSystem() {
    std::unique_ptr<TPulseServer> server = TPulseServer::Connect();
    if (!server) return nullptr;
    return std::make_unique<TPulseMixerSystem>(std::move(server));
}

} // namespace mm::pulse
