/*
 * Opens a mixer, locates its speakers line and the synthesizer source feeding it, and keeps the
 * values of the controls found there in a cache. Setters change the cache first and then write it
 * to the device; a change reported by the device refreshes the cache first and then raises the
 * event. Both directions share FControls for the device's control records and FValues for the
 * channel pairs, indexed by slot. Open must succeed before controls can be read or written, as a
 * call without a handle raises EMMError.
 */
#include "cmpMidiMixer.h"

#include "platform/vcl/ApplicationErrors.h"

#include <vector>

namespace cmpMidiMixer {
namespace {

// The component's buffer limits: a read takes at most 16 values, a write
// at most 1025; channels after the second are written as 0.
constexpr std::size_t ReadBufferValues = 16;
constexpr std::size_t WriteBufferValues = 1025;

struct TSlotLookup {
    TMixerControlType Slot;
    std::uint32_t ControlType;
};

// Volume and mute occur in both tables; the line they are looked up on tells them apart, so each
// result gets its own slot.
constexpr std::array<TSlotLookup, 4> DestinationControls = {{
    {mcMasterVolume, mm::MIXERCONTROL_CONTROLTYPE_VOLUME},
    {mcMasterMute, mm::MIXERCONTROL_CONTROLTYPE_MUTE},
    {mcTreble, mm::MIXERCONTROL_CONTROLTYPE_TREBLE},
    {mcBass, mm::MIXERCONTROL_CONTROLTYPE_BASS},
}};

constexpr std::array<TSlotLookup, 2> SourceControls = {{
    {mcMidiVolume, mm::MIXERCONTROL_CONTROLTYPE_VOLUME},
    {mcMidiMute, mm::MIXERCONTROL_CONTROLTYPE_MUTE},
}};

bool IsValidChannel(int channel) {
    return channel == 0 || channel == 1;
}

} // namespace

TMidiMixer::TMidiMixer(mm::TMixerSystem& system) : FSystem(system) {}

TMidiMixer::~TMidiMixer() {
    // Marks the component as going before the handle closes, so the change handlers, which test
    // IsDestroying, raise no event from here on.
    Destroying();
    Close();
}

void TMidiMixer::Loaded() {
    vcl::TComponent::Loaded();
    // Until loading ends FActive only records the wish to be open. It is cleared first because
    // SetActive returns at once when the value is unchanged.
    if (FActive) {
        FActive = false;
        SetActive(true);
    }
}

void TMidiMixer::SetActive(bool value) {
    if (value == FActive) return;
    if (IsLoading() || IsDesigning()) {
        FActive = value;
        return;
    }
    if (value)
        Open();
    else
        Close();
}

void TMidiMixer::SetMidiDeviceID(std::int32_t value) {
    if (value == FMidiDeviceID) return;
    // Close clears FActive, so the state is saved first. An open mixer reopens on the new device,
    // and a closed one stays closed.
    const bool wasActive = FActive;
    Close();
    FMidiDeviceID = value;
    SetActive(wasActive);
}

void TMidiMixer::Open() {
    std::unique_ptr<mm::TMixerHandle> handle;
    auto sink = [this](std::uint32_t controlId) { WndProc(controlId); };
    // A chosen card that is not there now leaves the default.
    FSoundCardMissing = !FSoundCard.empty() &&
                        FSystem.OpenSoundCard(FSoundCard, sink, handle) != mm::MMSYSERR_NOERROR;
    // A named card that opened has already filled the handle. Otherwise FMidiDeviceID decides: -2
    // opens mixer device 0, and other values open the mixer belonging to that MIDI output.
    const mm::MMRESULT result =
        !FSoundCard.empty() && !FSoundCardMissing ? mm::MMSYSERR_NOERROR
        : FMidiDeviceID == MixerDeviceZero
            ? FSystem.Open(0, mm::TMixerOpenBy::MixerDevice, sink, handle)
            : FSystem.Open(FMidiDeviceID, mm::TMixerOpenBy::MidiOutDevice, sink, handle);
    if (result != mm::MMSYSERR_NOERROR) throw EMMError(result, "mixerOpen");
    // A handle left open by an earlier Open that failed later on is
    // replaced here; it must not keep notifying.
    FMixerHandle = std::move(handle);
    // The new handle knows nothing of a hold set earlier, so the stored flag is passed on.
    FMixerHandle->HoldReads(FReportsHeld);
    FMixerHandle->SetDeviceChangeSink([this] { vcl::DispatchGuarded([&] { MMDeviceChange(); }); });
    FMixerHandle->SetOutputChangeSink([this] { vcl::DispatchGuarded([&] { MMOutputChange(); }); });

    // The order matters: the capabilities give the number of destinations to search, the speakers
    // line gives the number of sources, and a control must be found before its value is read.
    // FActive is set last, so a step that raises leaves it false.
    FMixerHandle->GetDevCaps(FCaps);
    FindDestination();
    for (const TSlotLookup& lookup : DestinationControls)
        FHasControl[lookup.Slot] = FindControl(FDestLine, lookup.ControlType, lookup.Slot);
    for (const TSlotLookup& lookup : DestinationControls)
        RefreshControl(lookup.Slot, FDestLine.Channels);
    FindSource();
    for (const TSlotLookup& lookup : SourceControls)
        FHasControl[lookup.Slot] = FindControl(FSourceLine, lookup.ControlType, lookup.Slot);
    for (const TSlotLookup& lookup : SourceControls)
        RefreshControl(lookup.Slot, FSourceLine.Channels);
    FActive = true;
}

void TMidiMixer::FindDestination() {
    // The line is cleared for each candidate, so nothing from the previous one remains. On return
    // FDestLine holds the speakers line, which FindSource relies on.
    for (std::uint32_t index = 0; index < FCaps.Destinations; ++index) {
        FDestLine = {};
        FDestLine.Destination = index;
        FMixerHandle->GetLineInfo(FDestLine, mm::TLineInfoBy::Destination);
        if (FDestLine.ComponentType == mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS) return;
    }
    throw vcl::Exception("Can't find audio output mixer line for " + FCaps.Name());
}

void TMidiMixer::FindSource() {
    for (std::uint32_t index = 0; index < FDestLine.Connections; ++index) {
        FSourceLine = {};
        FSourceLine.Destination = FDestLine.Destination;
        FSourceLine.Source = index;
        FMixerHandle->GetLineInfo(FSourceLine, mm::TLineInfoBy::Source);
        if (FSourceLine.ComponentType == mm::MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER) return;
    }
    throw vcl::Exception("Can't find MIDI output source line for " + FCaps.Name());
}

void TMidiMixer::Close() {
    if (FActive) FMixerHandle.reset();
    FActive = false;
}

bool TMidiMixer::FindControl(const mm::TMixerLine& line, std::uint32_t controlType,
                             TMixerControlType control) {
    if (!FMixerHandle) return false;
    // The search works on a copy, so a failed lookup leaves the slot's record as it was.
    mm::TMixerControl found = FControls[control];
    const mm::MMRESULT result = FMixerHandle->GetLineControlByType(line.LineID, controlType, found);
    if (result == mm::MMSYSERR_NOERROR) {
        FControls[control] = found;
        return true;
    }
    // A line without this control is an ordinary case and gives false; other errors raise.
    if (result == mm::MIXERR_INVALLINE || result == mm::MIXERR_INVALCONTROL) return false;
    throw EMMError(result, "mixerGetLineControls");
}

void TMidiMixer::RefreshControl(TMixerControlType control, std::uint32_t channels) {
    if (!FHasControl[control]) {
        // A missing control reads as 0 on both channels and raises nothing.
        FValues[control] = {0, 0};
        return;
    }
    const mm::TMixerControl& record = FControls[control];
    if (record.Flags & mm::MIXERCONTROL_CONTROLF_UNIFORM) channels = 1;
    std::array<std::uint32_t, ReadBufferValues> buffer{};
    const mm::TControlDetails details{record.ControlID, channels, record.MultipleItems};
    const mm::MMRESULT result =
        FMixerHandle ? FMixerHandle->GetControlDetails(details, buffer) : mm::MMSYSERR_INVALHANDLE;
    if (result != mm::MMSYSERR_NOERROR) throw EMMError(result, "mixerGetControlDetails");
    // With one channel the single value fills both sides: 40000 is cached as {40000, 40000}. With
    // more, the first two are kept.
    FValues[control] = {buffer[0], channels == 1 ? buffer[0] : buffer[1]};
}

void TMidiMixer::WriteControl(TMixerControlType control, std::uint32_t channels) {
    const mm::TMixerControl& record = FControls[control];
    if (record.Flags & mm::MIXERCONTROL_CONTROLF_UNIFORM) channels = 1;
    std::vector<std::uint32_t> buffer(WriteBufferValues, 0);
    // The values come from the cache, so callers store them there before calling. For a uniform
    // control the channel count is 1 and only the first value applies.
    buffer[0] = FValues[control][0];
    buffer[1] = FValues[control][1];
    const mm::TControlDetails details{record.ControlID, channels, record.MultipleItems};
    const mm::MMRESULT result =
        FMixerHandle ? FMixerHandle->SetControlDetails(details, buffer) : mm::MMSYSERR_INVALHANDLE;
    if (result != mm::MMSYSERR_NOERROR) throw EMMError(result, "mixerSetControlDetails");
}

void TMidiMixer::SetValue(TMixerControlType control, int channel, std::uint32_t value) {
    // An invalid channel is ignored without an error. A change to one channel still writes the
    // pair, with the other side taken from the cache.
    if (!IsValidChannel(channel) || FValues[control][channel] == value) return;
    FValues[control][channel] = value;
    WriteControl(control, LineOf(control).Channels);
}

void TMidiMixer::SetValues(TMixerControlType control, TMixerValuePair values) {
    FValues[control] = values;
    WriteControl(control, LineOf(control).Channels);
}

std::uint32_t TMidiMixer::GetValue(TMixerControlType control, int channel) const {
    return IsValidChannel(channel) ? FValues[control][channel] : 0;
}

const mm::TMixerLine& TMidiMixer::LineOf(TMixerControlType control) const {
    // The two MIDI slots belong to the synthesizer source; the other four belong to the speakers
    // line.
    return control == mcMidiVolume || control == mcMidiMute ? FSourceLine : FDestLine;
}

void TMidiMixer::WndProc(std::uint32_t controlId) noexcept {
    // An exception leaving this noexcept function would end the program, so the work runs inside
    // DispatchGuarded.
    vcl::DispatchGuarded([&] { MMControlChange(controlId); });
}

void TMidiMixer::HoldReports(bool held) {
    // Kept even with no handle open, since the next Open applies it.
    FReportsHeld = held;
    if (FMixerHandle) FMixerHandle->HoldReads(held);
}

bool TMidiMixer::DeviceAvailable() const {
    return FMixerHandle && FMixerHandle->DeviceAvailable();
}

void TMidiMixer::MMDeviceChange() {
    if (OnDeviceChange && !IsDestroying()) OnDeviceChange(this);
}

std::string TMidiMixer::OutputName() const {
    return FMixerHandle ? FMixerHandle->OutputName() : std::string();
}

void TMidiMixer::MMOutputChange() {
    if (OnOutputChange && !IsDestroying()) OnOutputChange(this);
}

void TMidiMixer::MMControlChange(std::uint32_t controlId) {
    for (std::size_t slot = 0; slot < MixerControlCount; ++slot) {
        // The first slot with this control's ID is taken; an ID held by no slot is ignored.
        if (FControls[slot].ControlID != controlId) continue;
        const auto control = static_cast<TMixerControlType>(slot);
        // Refreshed before the event, so a handler calling GetValue sees the new values.
        RefreshControl(control, LineOf(control).Channels);
        if (OnControlChange && !IsDestroying()) OnControlChange(this, control);
        return;
    }
}

} // namespace cmpMidiMixer
