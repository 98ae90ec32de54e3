#pragma once
// A mixer system built from a short description in code. It stands in for
// what no real device here offers (tone controls, a synthesizer line) and
// lets a test make any call fail, count calls and play "another program".

#include "MixerSystem.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace mm {

struct TSimControlSpec {
    std::uint32_t ControlType = 0;
    std::uint32_t Minimum = 0;
    std::uint32_t Maximum = 65535;
    bool Uniform = false;
    std::uint32_t Left = 0;  // initial value of channel 0 (the only one when uniform)
    std::uint32_t Right = 0; // initial value of channel 1
};

struct TSimLineSpec {
    std::uint32_t ComponentType = 0;
    std::uint32_t Channels = 2;
    std::vector<TSimControlSpec> Controls;
    std::vector<TSimLineSpec> Sources; // destinations only
};

struct TSimDeviceSpec {
    std::string ProductName = "Simulated Sound Card";
    std::vector<TSimLineSpec> Destinations;
};

// A typical card: speakers with volume, mute, treble and bass, fed by a
// synthesizer source with volume and mute.
TSimDeviceSpec SimulatedSoundCard();
// The typical card without the speakers' controls of the given types.
TSimDeviceSpec SimulatedSoundCardWithout(std::initializer_list<std::uint32_t> controlTypes);

enum class TSimCall {
    Open,
    GetDevCaps,
    GetLineInfo,
    GetLineControlByType,
    GetControlDetails,
    SetControlDetails,
};
constexpr std::size_t SimCallCount = 6;

struct TSimState;

class TSimulatedMixerSystem : public TMixerSystem {
public:
    explicit TSimulatedMixerSystem(std::vector<TSimDeviceSpec> devices = {});
    ~TSimulatedMixerSystem() override;

    // MIDI output device i is served by mixer MidiOutMixers[i]; the MIDI
    // mapper by MidiMapperMixer (negative: no mapper).
    void SetMidiRouting(std::vector<std::uint32_t> midiOutMixers, std::int32_t midiMapperMixer);
    void SetWaveOutDevices(std::uint32_t count);

    // After `skip` calls that succeed, the next `times` calls of `call`
    // return `result` (negative: every call until cleared). By control type:
    // every lookup of that type fails.
    void FailCall(TSimCall call, MMRESULT result, int times = -1, int skip = 0);
    void FailControlLookup(std::uint32_t controlType, MMRESULT result);
    void ClearFailures();

    std::size_t CallCount(TSimCall call) const;
    void ResetCallCounts();

    // The identifier of the first control of `controlType` on the first line
    // of `componentType` (destination or source) of a device; 0 if none.
    std::uint32_t ControlID(std::uint32_t device, std::uint32_t componentType,
                            std::uint32_t controlType) const;
    // What the device holds: one value per channel (one when uniform).
    std::vector<std::uint32_t> DeviceValues(std::uint32_t device, std::uint32_t controlId) const;
    // The whole buffer of the last write to the control, as passed.
    std::vector<std::uint32_t> LastWrite(std::uint32_t device, std::uint32_t controlId) const;
    // The channel count of the last write to the control.
    std::uint32_t LastWriteChannels(std::uint32_t device, std::uint32_t controlId) const;
    // Another program sets the values; every open handle of the device is told.
    void ChangeByOtherProgram(std::uint32_t device, std::uint32_t controlId,
                              std::vector<std::uint32_t> values);
    // Tells every open handle of the device without changing a value.
    void Notify(std::uint32_t device, std::uint32_t controlId);
    std::size_t OpenHandleCount(std::uint32_t device) const;
    // The device goes (a card unplugged, a server that ended) or comes back;
    // its open handles are told. While gone every call answers
    // MMSYSERR_NODRIVER.
    void SetDevicePresent(std::uint32_t device, bool present);

    std::uint32_t GetNumDevs() override;
    std::uint32_t GetWaveOutNumDevs() override;
    MMRESULT Open(std::int32_t deviceId, TMixerOpenBy by, TControlChangeSink sink,
                  std::unique_ptr<TMixerHandle>& handle) override;
    // The cards are the devices present, by their product names.
    std::vector<std::string> SoundCardNames() override;
    MMRESULT OpenSoundCard(const std::string& name, TControlChangeSink sink,
                           std::unique_ptr<TMixerHandle>& handle) override;

private:
    // Shared with the handles so that a handle outliving the system is safe.
    std::shared_ptr<TSimState> FState;
};

} // namespace mm
