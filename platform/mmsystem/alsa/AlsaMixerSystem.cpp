#include "AlsaMixerSystem.h"

#include "AlsaErrors.h"
#include "AlsaHandle.h"

namespace mm::alsa {
namespace {

constexpr const char* DefaultDeviceName = "default";
// The MIDI output device that, besides the mapper, has a mixer: the one
// the sound server or card at device 0 plays.
constexpr std::int32_t ServedMidiOutDevice = 0;
constexpr std::uint32_t ServingMixerDevice = 0;

std::vector<std::string> CandidateNames() {
    std::vector<std::string> names{DefaultDeviceName};
    for (std::string& card : CardDeviceNames())
        names.push_back(std::move(card));
    return names;
}

struct TOpenedDevice {
    std::string Name;
    std::unique_ptr<TAlsaCtl> Ctl;
};

// Calls `visit` with each device that opens, in device order, until it
// answers false. Answers the error of the first device that did not open.
template <typename Visit> int ForEachDevice(const Visit& visit) {
    int firstError = 0;
    for (const std::string& name : CandidateNames()) {
        TOpenedDevice device{name, nullptr};
        if (int error = TAlsaCtl::Open(name, device.Ctl); error < 0) {
            if (firstError == 0) firstError = error;
            continue;
        }
        if (!visit(device)) break;
    }
    return firstError;
}

// The handle on a control device just opened.
MMRESULT HandleOn(const std::string& name, std::unique_ptr<TAlsaCtl> ctl, TControlChangeSink sink,
                  std::unique_ptr<TMixerHandle>& handle) {
    std::unique_ptr<TAlsaDevice> device;
    if (int error = TAlsaDevice::Create(std::move(ctl), device); error < 0)
        return ResultOfAlsaError(error);
    handle = std::make_unique<TAlsaHandle>(name, std::move(device), std::move(sink));
    return MMSYSERR_NOERROR;
}

class TAlsaMixerSystem : public TMixerSystem {
public:
    std::uint32_t GetNumDevs() override {
        std::uint32_t count = 0;
        ForEachDevice([&count](TOpenedDevice&) {
            ++count;
            return true;
        });
        return count;
    }

    // A sound server behind `default` plays on one device of its own; a
    // card counts its playback PCM devices. When `default` is a card, it
    // is counted with the cards.
    std::uint32_t GetWaveOutNumDevs() override {
        std::uint32_t count = 0;
        ForEachDevice([&count](TOpenedDevice& device) {
            if (!device.Ctl->IsHardware())
                ++count;
            else if (device.Name != DefaultDeviceName)
                count += device.Ctl->PlaybackDeviceCount();
            return true;
        });
        return count;
    }

    MMRESULT Open(std::int32_t deviceId, TMixerOpenBy by, TControlChangeSink sink,
                  std::unique_ptr<TMixerHandle>& handle) override {
        if (by == TMixerOpenBy::MidiOutDevice) {
            if (deviceId != MIDI_MAPPER && deviceId != ServedMidiOutDevice)
                return MMSYSERR_BADDEVICEID;
            deviceId = static_cast<std::int32_t>(ServingMixerDevice);
        }
        if (deviceId < 0) return MMSYSERR_BADDEVICEID;
        TOpenedDevice wanted;
        std::int32_t opened = 0;
        const int firstError = ForEachDevice([&](TOpenedDevice& device) {
            if (opened++ < deviceId) return true;
            wanted = std::move(device);
            return false;
        });
        if (!wanted.Ctl) {
            // With no device at all, why the first one failed says most.
            return opened == 0 && firstError < 0 ? ResultOfAlsaError(firstError)
                                                 : MMSYSERR_BADDEVICEID;
        }
        return HandleOn(wanted.Name, std::move(wanted.Ctl), std::move(sink), handle);
    }
};

} // namespace

std::unique_ptr<TMixerSystem> NewAlsaMixerSystem() {
    return std::make_unique<TAlsaMixerSystem>();
}

std::vector<std::string> AlsaSoundCardNames() {
    std::vector<std::string> names;
    for (TSoundCard& card : SoundCards())
        names.push_back(std::move(card.Name));
    return names;
}

MMRESULT OpenAlsaSoundCard(const std::string& name, TControlChangeSink sink,
                           std::unique_ptr<TMixerHandle>& handle) {
    for (const TSoundCard& card : SoundCards()) {
        if (card.Name != name) continue;
        std::unique_ptr<TAlsaCtl> ctl;
        if (int error = TAlsaCtl::Open(card.Device, ctl); error < 0)
            return ResultOfAlsaError(error);
        return HandleOn(card.Device, std::move(ctl), std::move(sink), handle);
    }
    return MMSYSERR_BADDEVICEID;
}

} // namespace mm::alsa
