#pragma once
// Result codes, constants and records of the multimedia mixer interface.
// The numbers are the interface's own: callers and error texts rely on them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace mm {

using MMRESULT = std::uint32_t;

// System results 1..20.
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_NOTENABLED = 3;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_NOTSUPPORTED = 8;
constexpr MMRESULT MMSYSERR_BADERRNUM = 9;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MMSYSERR_HANDLEBUSY = 12;
constexpr MMRESULT MMSYSERR_LASTERROR = 20;
// Mixer results.
constexpr MMRESULT MIXERR_BASE = 1024;
constexpr MMRESULT MIXERR_INVALLINE = 1024;
constexpr MMRESULT MIXERR_INVALCONTROL = 1025;
constexpr MMRESULT MIXERR_INVALVALUE = 1026;
constexpr MMRESULT MIXERR_LASTERROR = 1026;

constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_SPEAKERS = 4;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER = 0x1004;

constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_VOLUME = 0x50030001;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_BASS = 0x50030002;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_TREBLE = 0x50030003;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_MUTE = 0x20010002;

// All channels of a uniform control share one value.
constexpr std::uint32_t MIXERCONTROL_CONTROLF_UNIFORM = 1;

// The MIDI mapper as a MIDI output device identifier.
constexpr std::int32_t MIDI_MAPPER = -1;

// Product names are fixed fields of 32 characters, zero-terminated.
constexpr std::size_t MAXPNAMELEN = 32;

struct TMixerCaps {
    std::uint32_t Destinations = 0;
    std::array<char, MAXPNAMELEN> ProductName{};

    // The name up to its first zero byte.
    std::string Name() const;
    void SetName(const std::string& name);
};

// A line: a destination (Source unused) or one source of a destination.
struct TMixerLine {
    std::uint32_t Destination = 0;
    std::uint32_t Source = 0;
    std::uint32_t LineID = 0;
    std::uint32_t ComponentType = 0;
    std::uint32_t Channels = 0;
    std::uint32_t Connections = 0; // sources feeding a destination
    std::uint32_t Controls = 0;
};

enum class TLineInfoBy { Destination, Source };

struct TMixerControl {
    std::uint32_t ControlID = 0;
    std::uint32_t ControlType = 0;
    std::uint32_t Flags = 0;
    std::uint32_t MultipleItems = 0;
    std::uint32_t Minimum = 0;
    std::uint32_t Maximum = 0;
};

// What a value read or write addresses. The buffer holds one value per
// channel (times the item count for a multiple-item control).
struct TControlDetails {
    std::uint32_t ControlID = 0;
    std::uint32_t Channels = 0;
    std::uint32_t MultipleItems = 0;

    std::size_t ValueCount() const {
        return std::size_t{Channels} * (MultipleItems == 0 ? 1 : MultipleItems);
    }
};

// The contract's rule for a value read or write: 1 to the line's channel
// count, and a buffer that holds every value. MMSYSERR_INVALPARAM otherwise.
MMRESULT CheckDetails(const TControlDetails& details, std::uint32_t lineChannels,
                      std::size_t bufferSize);

enum class TMixerOpenBy { MixerDevice, MidiOutDevice };

// Receives the identifier of a control whose value changed on the device.
// Called on the user-interface thread, never while a mixer call is running.
using TControlChangeSink = std::function<void(std::uint32_t controlId)>;

} // namespace mm
