#pragma once
// The only way the programs reach the sound card: opens one mixer device,
// finds the speakers line and the synthesizer source feeding it, keeps a
// two-channel cache of six controls, writes changes and reports changes made
// on the device side.

#include "MMError.h"
#include "platform/mmsystem/MixerSystem.h"
#include "platform/vcl/Component.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace cmpMidiMixer {

// The slot of every mixer operation.
enum TMixerControlType {
    mcMidiVolume = 0,
    mcMasterVolume = 1,
    mcMidiMute = 2,
    mcMasterMute = 3,
    mcTreble = 4,
    mcBass = 5,
};
constexpr std::size_t MixerControlCount = 6;

// Channel 0 is left, channel 1 is right.
using TMixerValuePair = std::array<std::uint32_t, 2>;

using TMixerNotifyEvent = std::function<void(vcl::TComponent* sender, TMixerControlType control)>;
using TMixerDeviceEvent = std::function<void(vcl::TComponent* sender)>;

// Opens mixer device 0 directly instead of the mixer of a MIDI output.
constexpr std::int32_t MixerDeviceZero = -2;

class TMidiMixer : public vcl::TComponent {
public:
    explicit TMidiMixer(mm::TMixerSystem& system = mm::DefaultMixerSystem());
    ~TMidiMixer() override;
    TMidiMixer(const TMidiMixer&) = delete;
    TMidiMixer& operator=(const TMidiMixer&) = delete;

    void Loaded() override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    std::int32_t MidiDeviceID() const { return FMidiDeviceID; }
    void SetMidiDeviceID(std::int32_t value);
    // A sound card chosen by name opens in place of the device above; empty
    // is the desktop's default. Takes effect at the next Open.
    const std::string& SoundCard() const { return FSoundCard; }
    void SetSoundCard(std::string name) { FSoundCard = std::move(name); }
    // The last Open found no card of the chosen name and opened the default.
    bool SoundCardMissing() const { return FSoundCardMissing; }

    TMixerNotifyEvent OnControlChange;
    // Raised from the event loop when the open device goes away (a sound
    // server that ended, a card unplugged) and when it is back; the
    // controls are reported afresh after its return.
    TMixerDeviceEvent OnDeviceChange;
    // Whether the mixer is open on a device that is there now. While it is
    // gone every read and write raises EMMError MMSYSERR_NODRIVER.
    bool DeviceAvailable() const;
    // Raised from the event loop when the device follows the desktop to
    // another default output, after its controls were reported afresh.
    TMixerDeviceEvent OnOutputChange;
    // That output's description; empty where the device names none.
    std::string OutputName() const;

    // Raises EMMError for a failed mixer call and vcl::Exception for a
    // missing line; the steps already done are kept.
    void Open();
    void Close();

    // While held, the device need not read another program's changes: the
    // owner follows none of them meanwhile (a drag). Letting go reads them.
    void HoldReports(bool held);

    void RefreshControl(TMixerControlType control, std::uint32_t channels);
    void WriteControl(TMixerControlType control, std::uint32_t channels);
    // Writes only when the value differs from the cached one.
    void SetValue(TMixerControlType control, int channel, std::uint32_t value);
    // Always writes.
    void SetValues(TMixerControlType control, TMixerValuePair values);
    std::uint32_t GetValue(TMixerControlType control, int channel) const;
    bool HasControl(TMixerControlType control) const { return FHasControl[control]; }
    std::uint32_t GetMinimum(TMixerControlType control) const { return FControls[control].Minimum; }
    std::uint32_t GetMaximum(TMixerControlType control) const { return FControls[control].Maximum; }
    bool FindControl(const mm::TMixerLine& line, std::uint32_t controlType,
                     TMixerControlType control);

    const mm::TMixerCaps& Caps() const { return FCaps; }
    const mm::TMixerLine& DestLine() const { return FDestLine; }
    const mm::TMixerLine& SourceLine() const { return FSourceLine; }
    const mm::TMixerControl& Control(TMixerControlType control) const { return FControls[control]; }

private:
    // The notification window's message: a control changed on the device.
    void WndProc(std::uint32_t controlId) noexcept;
    void MMControlChange(std::uint32_t controlId);
    void MMDeviceChange();
    void MMOutputChange();
    const mm::TMixerLine& LineOf(TMixerControlType control) const;
    void FindDestination();
    void FindSource();

    mm::TMixerSystem& FSystem;
    std::unique_ptr<mm::TMixerHandle> FMixerHandle;
    bool FReportsHeld = false;
    mm::TMixerCaps FCaps;
    mm::TMixerLine FSourceLine;
    mm::TMixerLine FDestLine;
    bool FActive = true;
    std::int32_t FMidiDeviceID = mm::MIDI_MAPPER;
    std::string FSoundCard;
    bool FSoundCardMissing = false;
    std::array<mm::TMixerControl, MixerControlCount> FControls{};
    std::array<bool, MixerControlCount> FHasControl{};
    std::array<TMixerValuePair, MixerControlCount> FValues{};
};

} // namespace cmpMidiMixer
