/*
 * Builds simulated mixer devices from their descriptions and gives tests control over them:
 * failures, call counts, MIDI routing, presence and changes from outside. The constructor turns a
 * description into lines that hold control identifiers and a table per device that holds the
 * controls themselves, so a lookup goes from line to identifier to control. All of it sits in one
 * state shared with the handles that Open makes, so a planned failure or a changed value also
 * reaches handles already open.
 */
#include "SimulatedState.h"

namespace mm {
namespace {

// Identifiers start above 0 so that 0 always means "never found".
constexpr std::uint32_t FirstLineId = 0x1000;
constexpr std::uint32_t FirstControlId = 1;

struct TIdSource {
    std::uint32_t NextLine = FirstLineId;
    std::uint32_t NextControl = FirstControlId;
};

TSimLine BuildLine(const TSimLineSpec& shape, std::uint32_t destination, std::uint32_t source,
                   TSimDevice& device, TIdSource& ids) {
    TSimLine line;
    line.Record.Destination = destination;
    line.Record.Source = source;
    line.Record.LineID = ids.NextLine++;
    line.Record.ComponentType = shape.ComponentType;
    line.Record.Channels = shape.Channels;
    line.Record.Connections = static_cast<std::uint32_t>(shape.Sources.size());
    line.Record.Controls = static_cast<std::uint32_t>(shape.Controls.size());
    for (const TSimControlSpec& controlShape : shape.Controls) {
        TSimControl control;
        control.Record.ControlID = ids.NextControl++;
        control.Record.ControlType = controlShape.ControlType;
        control.Record.Flags = controlShape.Uniform ? MIXERCONTROL_CONTROLF_UNIFORM : 0;
        control.Record.Minimum = controlShape.Minimum;
        control.Record.Maximum = controlShape.Maximum;
        control.LineChannels = shape.Channels;
        // One stored value serves all channels here, and Right is not used.
        if (controlShape.Uniform || shape.Channels == 1)
            control.Values = {controlShape.Left};
        else {
            // Channels past the second start at 0: four channels with Left 10 and Right 20 give
            // 10, 20, 0, 0.
            control.Values.assign(shape.Channels, 0);
            control.Values[0] = controlShape.Left;
            control.Values[1] = controlShape.Right;
        }
        line.ControlIds.push_back(control.Record.ControlID);
        device.Controls.emplace(control.Record.ControlID, std::move(control));
    }
    // A source records its destination's index and its own position, the pair GetLineInfo finds it
    // by.
    for (std::uint32_t index = 0; index < shape.Sources.size(); ++index)
        line.Sources.push_back(BuildLine(shape.Sources[index], destination, index, device, ids));
    return line;
}

const TSimLine* FindLineByType(const TSimDevice& device, std::uint32_t componentType) {
    for (const TSimLine& destination : device.Destinations) {
        if (destination.Record.ComponentType == componentType) return &destination;
        for (const TSimLine& source : destination.Sources)
            if (source.Record.ComponentType == componentType) return &source;
    }
    return nullptr;
}

} // namespace

// Removes controls before identifiers are given out, so the rest close up: without treble, bass is
// control 3 and the synthesizer's volume is 4. The synthesizer keeps both its controls.
TSimDeviceSpec SimulatedSoundCardWithout(std::initializer_list<std::uint32_t> controlTypes) {
    TSimDeviceSpec card = SimulatedSoundCard();
    std::erase_if(card.Destinations.front().Controls, [&](const TSimControlSpec& control) {
        return std::find(controlTypes.begin(), controlTypes.end(), control.ControlType) !=
               controlTypes.end();
    });
    return card;
}

TSimDeviceSpec SimulatedSoundCard() {
    constexpr std::uint32_t Half = 0x8000;
    TSimLineSpec synthesizer{MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER,
                             2,
                             {{MIXERCONTROL_CONTROLTYPE_VOLUME, 0, 65535, false, Half, Half},
                              {MIXERCONTROL_CONTROLTYPE_MUTE, 0, 1, true, 0, 0}},
                             {}};
    TSimLineSpec speakers{MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                          2,
                          {{MIXERCONTROL_CONTROLTYPE_VOLUME, 0, 65535, false, Half, Half},
                           {MIXERCONTROL_CONTROLTYPE_MUTE, 0, 1, true, 0, 0},
                           {MIXERCONTROL_CONTROLTYPE_TREBLE, 0, 65535, true, Half, Half},
                           {MIXERCONTROL_CONTROLTYPE_BASS, 0, 65535, true, Half, Half}},
                          {synthesizer}};
    return {"Simulated Sound Card", {speakers}};
}

TSimulatedMixerSystem::TSimulatedMixerSystem(std::vector<TSimDeviceSpec> devices)
    : FState(std::make_shared<TSimState>()) {
    for (const TSimDeviceSpec& shape : devices) {
        TSimDevice device;
        device.Caps.SetName(shape.ProductName);
        device.Caps.Destinations = static_cast<std::uint32_t>(shape.Destinations.size());
        // A new counter for each device, so identifiers repeat between devices and mean something
        // only together with a device number.
        TIdSource ids;
        for (std::uint32_t index = 0; index < shape.Destinations.size(); ++index)
            device.Destinations.push_back(
                BuildLine(shape.Destinations[index], index, 0, device, ids));
        FState->Devices.push_back(std::move(device));
    }
    // MIDI output 0 and the mapper both start on the first mixer; without devices there is nothing
    // to route to.
    if (!FState->Devices.empty()) SetMidiRouting({0}, 0);
}

TSimulatedMixerSystem::~TSimulatedMixerSystem() = default;

// Mixer numbers are not checked here; Open answers MMSYSERR_BADDEVICEID for one past the last
// device.
void TSimulatedMixerSystem::SetMidiRouting(std::vector<std::uint32_t> midiOutMixers,
                                           std::int32_t midiMapperMixer) {
    FState->MidiOutMixers = std::move(midiOutMixers);
    FState->MidiMapperMixer = midiMapperMixer;
}

void TSimulatedMixerSystem::SetWaveOutDevices(std::uint32_t count) {
    FState->WaveOutDevices = count;
}

// Replaces the plan made earlier for the same call, along with what was left of its counts;
// `times` 0 plans no failure.
void TSimulatedMixerSystem::FailCall(TSimCall call, MMRESULT result, int times, int skip) {
    FState->Failures[static_cast<std::size_t>(call)] = {result, times, skip};
}

// Kept apart from FailCall's plans and not counted down: it holds until ClearFailures.
void TSimulatedMixerSystem::FailControlLookup(std::uint32_t controlType, MMRESULT result) {
    FState->ControlLookupFailures[controlType] = result;
}

void TSimulatedMixerSystem::ClearFailures() {
    FState->Failures = {};
    FState->ControlLookupFailures.clear();
}

// One count covers the calls on all devices and handles together.
std::size_t TSimulatedMixerSystem::CallCount(TSimCall call) const {
    return FState->CallCounts[static_cast<std::size_t>(call)];
}

void TSimulatedMixerSystem::ResetCallCounts() {
    FState->CallCounts = {};
}

// Looks only at the first line of the type: 0 when that one lacks the control, even if a later
// line has it.
std::uint32_t TSimulatedMixerSystem::ControlID(std::uint32_t device, std::uint32_t componentType,
                                               std::uint32_t controlType) const {
    if (device >= FState->Devices.size()) return 0;
    const TSimDevice& simDevice = FState->Devices[device];
    const TSimLine* line = FindLineByType(simDevice, componentType);
    if (!line) return 0;
    for (std::uint32_t id : line->ControlIds)
        if (simDevice.Controls.at(id).Record.ControlType == controlType) return id;
    return 0;
}

// Reads the state directly, so it is not counted, cannot be made to fail and works while the
// device is gone. An unknown device or control throws std::out_of_range.
std::vector<std::uint32_t> TSimulatedMixerSystem::DeviceValues(std::uint32_t device,
                                                               std::uint32_t controlId) const {
    return FState->Devices.at(device).Controls.at(controlId).Values;
}

std::vector<std::uint32_t> TSimulatedMixerSystem::LastWrite(std::uint32_t device,
                                                            std::uint32_t controlId) const {
    return FState->Devices.at(device).Controls.at(controlId).LastWrite;
}

std::uint32_t TSimulatedMixerSystem::LastWriteChannels(std::uint32_t device,
                                                       std::uint32_t controlId) const {
    return FState->Devices.at(device).Controls.at(controlId).LastWriteChannels;
}

// Leaves LastWrite and the call counts alone. Channels without a given value keep theirs: {50} on
// {100, 200} gives {50, 200}, where a one-channel SetControlDetails would set both.
void TSimulatedMixerSystem::ChangeByOtherProgram(std::uint32_t device, std::uint32_t controlId,
                                                 std::vector<std::uint32_t> values) {
    auto& stored = FState->Devices.at(device).Controls.at(controlId).Values;
    for (std::size_t channel = 0; channel < stored.size() && channel < values.size(); ++channel)
        stored[channel] = values[channel];
    Notify(device, controlId);
}

void TSimulatedMixerSystem::Notify(std::uint32_t device, std::uint32_t controlId) {
    // Null leaves no handle out, unlike a write through a handle, which skips the writer.
    FState->NotifyHandles(device, controlId, nullptr);
}

std::size_t TSimulatedMixerSystem::OpenHandleCount(std::uint32_t device) const {
    return FState->Devices.at(device).Handles.size();
}

void TSimulatedMixerSystem::SetDevicePresent(std::uint32_t device, bool present) {
    TSimDevice& simulated = FState->Devices.at(device);
    if (simulated.Present == present) return;
    // Set before the handles are told, so a call made in answer already meets the new state.
    simulated.Present = present;
    // A copy: a handle may close while it is told.
    const std::vector<TSimHandle*> handles = simulated.Handles;
    for (const TSimHandle* handle : handles)
        handle->DeliverDeviceChange();
}

// Devices that are gone still count, so the numbers of the others do not shift.
std::uint32_t TSimulatedMixerSystem::GetNumDevs() {
    return static_cast<std::uint32_t>(FState->Devices.size());
}

std::uint32_t TSimulatedMixerSystem::GetWaveOutNumDevs() {
    return FState->WaveOutDevices;
}

MMRESULT TSimulatedMixerSystem::Open(std::int32_t deviceId, TMixerOpenBy by,
                                     TControlChangeSink sink,
                                     std::unique_ptr<TMixerHandle>& handle) {
    if (auto failure = FState->Enter(TSimCall::Open)) return *failure;
    // Wide enough for a negative deviceId and for an unsigned mixer number from the routing, so
    // one range check below serves both.
    std::int64_t mixer = deviceId;
    if (by == TMixerOpenBy::MidiOutDevice) {
        // Tested before the range, since MIDI_MAPPER is itself negative.
        if (deviceId == MIDI_MAPPER) {
            if (FState->MidiMapperMixer < 0) return MMSYSERR_NODRIVER;
            mixer = FState->MidiMapperMixer;
        } else if (deviceId < 0 ||
                   static_cast<std::size_t>(deviceId) >= FState->MidiOutMixers.size()) {
            return MMSYSERR_BADDEVICEID;
        } else {
            mixer = FState->MidiOutMixers[static_cast<std::size_t>(deviceId)];
        }
    }
    if (mixer < 0 || static_cast<std::size_t>(mixer) >= FState->Devices.size())
        return MMSYSERR_BADDEVICEID;
    // Reached only when the checks have passed, so a failed Open leaves the caller's `handle` as
    // it was.
    handle =
        std::make_unique<TSimHandle>(FState, static_cast<std::uint32_t>(mixer), std::move(sink));
    return MMSYSERR_NOERROR;
}

std::vector<std::string> TSimulatedMixerSystem::SoundCardNames() {
    std::vector<std::string> names;
    for (const auto& device : FState->Devices)
        if (device.Present) names.push_back(device.Caps.Name());
    return names;
}

// Compares with the stored names, which SetName cuts to 31 characters, so a longer name does not
// match. Of present cards with equal names the first is opened. The work goes through Open, so it
// counts as an Open call and can be made to fail as one; a name that no present card has is not
// counted.
MMRESULT TSimulatedMixerSystem::OpenSoundCard(const std::string& name, TControlChangeSink sink,
                                              std::unique_ptr<TMixerHandle>& handle) {
    for (std::size_t device = 0; device < FState->Devices.size(); ++device)
        if (FState->Devices[device].Present && FState->Devices[device].Caps.Name() == name)
            return Open(static_cast<std::int32_t>(device), TMixerOpenBy::MixerDevice,
                        std::move(sink), handle);
    return MMSYSERR_BADDEVICEID;
}

} // namespace mm
