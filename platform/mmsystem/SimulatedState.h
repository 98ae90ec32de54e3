#pragma once
// The simulated devices' data, shared by the system and its open handles.

#include "SimulatedMixer.h"

#include <map>
#include <optional>

namespace mm {

struct TSimControl {
    TMixerControl Record;
    std::uint32_t LineChannels = 0;
    std::vector<std::uint32_t> Values; // one per channel, one when uniform
    std::vector<std::uint32_t> LastWrite;
    std::uint32_t LastWriteChannels = 0;
};

struct TSimLine {
    TMixerLine Record;
    std::vector<std::uint32_t> ControlIds;
    std::vector<TSimLine> Sources;
};

class TSimHandle;

struct TSimDevice {
    TMixerCaps Caps;
    std::vector<TSimLine> Destinations;
    std::map<std::uint32_t, TSimControl> Controls;
    std::vector<TSimHandle*> Handles;
    bool Present = true; // false: unplugged, every call of its handles fails

    const TSimLine* FindLine(std::uint32_t lineId) const;
};

struct TSimFailure {
    MMRESULT Result = MMSYSERR_NOERROR;
    int Remaining = 0; // negative: until cleared
    int Skip = 0;      // calls still to succeed before the failures start
};

struct TSimState {
    std::vector<TSimDevice> Devices;
    std::vector<std::uint32_t> MidiOutMixers;
    std::int32_t MidiMapperMixer = -1;
    std::uint32_t WaveOutDevices = 1;
    std::array<std::size_t, SimCallCount> CallCounts{};
    std::array<TSimFailure, SimCallCount> Failures{};
    std::map<std::uint32_t, MMRESULT> ControlLookupFailures;

    // Counts the call and answers an injected failure, if any.
    std::optional<MMRESULT> Enter(TSimCall call);
    void NotifyHandles(std::uint32_t device, std::uint32_t controlId, const TSimHandle* except);
};

class TSimHandle : public TMixerHandle {
public:
    TSimHandle(std::shared_ptr<TSimState> state, std::uint32_t device, TControlChangeSink sink);
    ~TSimHandle() override;

    MMRESULT GetDevCaps(TMixerCaps& caps) override;
    MMRESULT GetLineInfo(TMixerLine& line, TLineInfoBy by) override;
    MMRESULT GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                                  TMixerControl& control) override;
    MMRESULT GetControlDetails(const TControlDetails& details,
                               std::span<std::uint32_t> values) override;
    MMRESULT SetControlDetails(const TControlDetails& details,
                               std::span<const std::uint32_t> values) override;

    void Deliver(std::uint32_t controlId) const {
        if (FSink) FSink(controlId);
    }
    bool DeviceAvailable() const override { return FState->Devices[FDevice].Present; }
    void SetDeviceChangeSink(std::function<void()> sink) override { FDeviceSink = std::move(sink); }
    void DeliverDeviceChange() const {
        if (FDeviceSink) FDeviceSink();
    }

private:
    TSimDevice& Device() { return FState->Devices[FDevice]; }
    // The control, or an error for an unknown control or a bad buffer.
    MMRESULT Check(const TControlDetails& details, std::size_t bufferSize, TSimControl*& control);

    std::shared_ptr<TSimState> FState;
    std::uint32_t FDevice;
    TControlChangeSink FSink;
    std::function<void()> FDeviceSink;
};

} // namespace mm
