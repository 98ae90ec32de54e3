#pragma once
// The contract every mixer back end fills: the real one on ALSA and the
// simulated device of the tests. The mixer component cannot tell them apart.

#include "MixerTypes.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace mm {

// One open mixer device. Destroying it closes the device and stops its
// change notifications.
class TMixerHandle {
public:
    virtual ~TMixerHandle() = default;

    virtual MMRESULT GetDevCaps(TMixerCaps& caps) = 0;
    // By destination: fills `line` for line.Destination. By source: for
    // source line.Source of destination line.Destination.
    virtual MMRESULT GetLineInfo(TMixerLine& line, TLineInfoBy by) = 0;
    // One control of a line by its type. MIXERR_INVALLINE or
    // MIXERR_INVALCONTROL mean the line has no such control.
    virtual MMRESULT GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                                          TMixerControl& control) = 0;
    // `values` must hold details.ValueCount() values.
    virtual MMRESULT GetControlDetails(const TControlDetails& details,
                                       std::span<std::uint32_t> values) = 0;
    virtual MMRESULT SetControlDetails(const TControlDetails& details,
                                       std::span<const std::uint32_t> values) = 0;

    // Whether the device is there now. While it is gone, every call answers
    // MMSYSERR_NODRIVER; a back end that reopens it says so when it is back.
    virtual bool DeviceAvailable() const { return true; }
    // `sink` is told, from the event loop, each time the device goes away
    // or comes back; DeviceAvailable() then answers which.
    virtual void SetDeviceChangeSink(std::function<void()> sink) { static_cast<void>(sink); }
    // A back end that follows the desktop's default output: `sink` is told,
    // from the event loop, when another output became the one served, after
    // its controls were reported; OutputName() then gives its description.
    virtual void SetOutputChangeSink(std::function<void()> sink) { static_cast<void>(sink); }
    virtual std::string OutputName() const { return {}; }
    // While held, a back end may leave another program's changes unread:
    // its owner follows none of them meanwhile. Letting go reads what came.
    virtual void HoldReads(bool held) { static_cast<void>(held); }
};

class TMixerSystem {
public:
    virtual ~TMixerSystem() = default;

    virtual std::uint32_t GetNumDevs() = 0;
    // Wave output (playback) devices; the free edition needs at least one.
    virtual std::uint32_t GetWaveOutNumDevs() = 0;
    // Opens mixer device `deviceId`, or the mixer serving MIDI output device
    // `deviceId` (MIDI_MAPPER included). `sink` receives change
    // notifications until the handle is destroyed.
    virtual MMRESULT Open(std::int32_t deviceId, TMixerOpenBy by, TControlChangeSink sink,
                          std::unique_ptr<TMixerHandle>& handle) = 0;

    // The sound cards there now, by the names the platform gives them, in
    // its order; none where it lists no cards.
    virtual std::vector<std::string> SoundCardNames() { return {}; }
    // Opens the mixer of the first card of that name; MMSYSERR_BADDEVICEID
    // when no card has it now.
    virtual MMRESULT OpenSoundCard(const std::string& name, TControlChangeSink sink,
                                   std::unique_ptr<TMixerHandle>& handle) {
        static_cast<void>(name);
        static_cast<void>(sink);
        static_cast<void>(handle);
        return MMSYSERR_BADDEVICEID;
    }
};

// The platform's mixer system, created on first use and alive until exit.
TMixerSystem& DefaultMixerSystem();

} // namespace mm
