/*
 * Answers mixer calls on a simulated device and passes changes on to the handles open on it. The
 * handles work on one state shared with the mixer system, so a write through one is read back
 * through another. A mixer call here goes through Enter first, which counts it and may answer a
 * planned failure, then meets the device's presence, and only then looks at its arguments. An
 * accepted write ends by telling the device's other handles.
 */
#include "SimulatedState.h"

#include <algorithm>

namespace mm {

// Searches a destination before its sources and goes no deeper, so a source of a source would not
// be found.
const TSimLine* TSimDevice::FindLine(std::uint32_t lineId) const {
    for (const TSimLine& destination : Destinations) {
        if (destination.Record.LineID == lineId) return &destination;
        for (const TSimLine& source : destination.Sources)
            if (source.Record.LineID == lineId) return &source;
    }
    return nullptr;
}

// Counts the call even when it is made to fail. Remaining 0 means no failure is planned, and a
// negative Remaining is not counted down, so it fails until cleared. With Skip 1 and Remaining 2,
// the first call passes, the next two fail and the fourth passes.
std::optional<MMRESULT> TSimState::Enter(TSimCall call) {
    const auto index = static_cast<std::size_t>(call);
    ++CallCounts[index];
    TSimFailure& failure = Failures[index];
    if (failure.Remaining == 0) return std::nullopt;
    if (failure.Skip > 0) {
        --failure.Skip;
        return std::nullopt;
    }
    if (failure.Remaining > 0) --failure.Remaining;
    return failure.Result;
}

void TSimState::NotifyHandles(std::uint32_t device, std::uint32_t controlId,
                              const TSimHandle* except) {
    // A sink may close handles, so walk a copy and skip the ones gone since.
    const std::vector<TSimHandle*> handles = Devices[device].Handles;
    for (TSimHandle* handle : handles) {
        // Read afresh for each handle, since the sink just run may have changed the list. A handle
        // opened during the walk is not in the copy and is not told.
        const auto& current = Devices[device].Handles;
        if (handle == except || std::find(current.begin(), current.end(), handle) == current.end())
            continue;
        handle->Deliver(controlId);
    }
}

TSimHandle::TSimHandle(std::shared_ptr<TSimState> state, std::uint32_t device,
                       TControlChangeSink sink)
    : FState(std::move(state)), FDevice(device), FSink(std::move(sink)) {
    Device().Handles.push_back(this);
}

// Without this the device would keep a pointer to a destroyed handle, and the next NotifyHandles
// would call it.
TSimHandle::~TSimHandle() {
    auto& handles = Device().Handles;
    handles.erase(std::remove(handles.begin(), handles.end(), this), handles.end());
}

MMRESULT TSimHandle::GetDevCaps(TMixerCaps& caps) {
    if (auto failure = FState->Enter(TSimCall::GetDevCaps)) return *failure;
    if (!Device().Present) return MMSYSERR_NODRIVER;
    caps = Device().Caps;
    return MMSYSERR_NOERROR;
}

// `line` carries the question in and the answer out: its indexes are checked before the record
// overwrites it, and a failing call leaves it untouched.
MMRESULT TSimHandle::GetLineInfo(TMixerLine& line, TLineInfoBy by) {
    if (auto failure = FState->Enter(TSimCall::GetLineInfo)) return *failure;
    if (!Device().Present) return MMSYSERR_NODRIVER;
    const auto& destinations = Device().Destinations;
    if (line.Destination >= destinations.size()) return MIXERR_INVALLINE;
    const TSimLine& destination = destinations[line.Destination];
    if (by == TLineInfoBy::Destination) {
        line = destination.Record;
        return MMSYSERR_NOERROR;
    }
    if (line.Source >= destination.Sources.size()) return MIXERR_INVALLINE;
    line = destination.Sources[line.Source].Record;
    return MMSYSERR_NOERROR;
}

MMRESULT TSimHandle::GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                                          TMixerControl& control) {
    if (auto failure = FState->Enter(TSimCall::GetLineControlByType)) return *failure;
    if (!Device().Present) return MMSYSERR_NODRIVER;
    // A planned lookup failure comes before the line search, so it is answered even for an unknown
    // line.
    if (auto it = FState->ControlLookupFailures.find(controlType);
        it != FState->ControlLookupFailures.end())
        return it->second;
    const TSimLine* line = Device().FindLine(lineId);
    if (!line) return MIXERR_INVALLINE;
    for (std::uint32_t id : line->ControlIds) {
        const TSimControl& candidate = Device().Controls.at(id);
        if (candidate.Record.ControlType == controlType) {
            control = candidate.Record;
            return MMSYSERR_NOERROR;
        }
    }
    return MIXERR_INVALCONTROL;
}

// Leaves `control` pointing at the stored control, which the callers read or write in place.
MMRESULT TSimHandle::Check(const TControlDetails& details, std::size_t bufferSize,
                           TSimControl*& control) {
    auto it = Device().Controls.find(details.ControlID);
    if (it == Device().Controls.end()) return MIXERR_INVALCONTROL;
    control = &it->second;
    return CheckDetails(details, control->LineChannels, bufferSize);
}

MMRESULT TSimHandle::GetControlDetails(const TControlDetails& details,
                                       std::span<std::uint32_t> values) {
    if (auto failure = FState->Enter(TSimCall::GetControlDetails)) return *failure;
    if (!Device().Present) return MMSYSERR_NODRIVER;
    TSimControl* control = nullptr;
    if (MMRESULT result = Check(details, values.size(), control)) return result;
    // A single channel, or a uniform control, reads channel 0 everywhere.
    for (std::uint32_t channel = 0; channel < details.Channels; ++channel)
        values[channel] = control->Values.size() > channel && details.Channels > 1
                              ? control->Values[channel]
                              : control->Values[0];
    return MMSYSERR_NOERROR;
}

MMRESULT TSimHandle::SetControlDetails(const TControlDetails& details,
                                       std::span<const std::uint32_t> values) {
    if (auto failure = FState->Enter(TSimCall::SetControlDetails)) return *failure;
    if (!Device().Present) return MMSYSERR_NODRIVER;
    TSimControl* control = nullptr;
    if (MMRESULT result = Check(details, values.size(), control)) return result;
    const auto written = values.first(details.ValueCount());
    // Every value is checked before one is stored, so a refused write changes neither the control
    // nor LastWrite.
    for (std::uint32_t value : written)
        if (value < control->Record.Minimum || value > control->Record.Maximum)
            return MIXERR_INVALVALUE;
    control->LastWrite.assign(values.begin(), values.end());
    control->LastWriteChannels = details.Channels;
    // One value given for several channels sets them all, as a uniform write.
    if (details.Channels == 1)
        std::fill(control->Values.begin(), control->Values.end(), written[0]);
    else
        for (std::size_t channel = 0; channel < control->Values.size(); ++channel)
            if (channel < details.Channels) control->Values[channel] = written[channel];
    // The writing handle is left out, so it is not told of its own change. The new values are
    // already stored when the others hear of it.
    FState->NotifyHandles(FDevice, details.ControlID, this);
    return MMSYSERR_NOERROR;
}

} // namespace mm
