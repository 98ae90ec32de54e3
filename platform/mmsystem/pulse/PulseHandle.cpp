#include "PulseHandle.h"

#include "platform/mmsystem/ValueScale.h"

#include <pulse/volume.h>

#include <algorithm>

namespace mm::pulse {
namespace {

// The name the ALSA back end gives the same server.
constexpr const char* ProductName = "PulseAudio";
// Identifiers as the ALSA back end lays out its speakers line.
constexpr std::uint32_t SpeakersLineId = 1u << 16;
constexpr std::uint32_t VolumeControlId = 1;
constexpr std::uint32_t MuteControlId = 2;
// The mixer interface presents at most a left and a right channel.
constexpr std::uint32_t MaximumLineChannels = 2;

using mm::PresentedMaximum;
using mm::SwitchMaximum;

} // namespace

TPulseHandle::TPulseHandle(std::shared_ptr<TPulseServer> server, TControlChangeSink sink)
    : FServer(std::move(server)), FSink(std::move(sink)), FDelivery([this] { Deliver(); }) {
    const TSinkState* state = FServer->Sink();
    const auto channels =
        std::min(static_cast<std::uint32_t>(state ? state->Volume.size() : 0), MaximumLineChannels);
    FLine.LineID = SpeakersLineId;
    FLine.ComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
    FLine.Channels = std::max(channels, 1u);
    FLine.Controls = 2;
    FVolume = {VolumeControlId,
               MIXERCONTROL_CONTROLTYPE_VOLUME,
               FLine.Channels == 1 ? MIXERCONTROL_CONTROLF_UNIFORM : 0,
               0,
               0,
               PresentedMaximum};
    FMute = {MuteControlId, MIXERCONTROL_CONTROLTYPE_MUTE, MIXERCONTROL_CONTROLF_UNIFORM, 0, 0,
             SwitchMaximum};
    FObserverKey = FServer->AddObserver([this](unsigned changes) { OnServerChange(changes); });
}

TPulseHandle::~TPulseHandle() {
    HoldReads(false);
    FServer->RemoveObserver(FObserverKey);
}

MMRESULT TPulseHandle::GetDevCaps(TMixerCaps& caps) {
    caps = {};
    caps.Destinations = 1;
    caps.SetName(ProductName);
    return MMSYSERR_NOERROR;
}

MMRESULT TPulseHandle::GetLineInfo(TMixerLine& line, TLineInfoBy by) {
    // The speakers are fed by no source the server shows.
    if (line.Destination != 0 || by == TLineInfoBy::Source) return MIXERR_INVALLINE;
    line = FLine;
    return MMSYSERR_NOERROR;
}

MMRESULT TPulseHandle::GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                                            TMixerControl& control) {
    if (lineId != FLine.LineID) return MIXERR_INVALLINE;
    if (controlType == FVolume.ControlType)
        control = FVolume;
    else if (controlType == FMute.ControlType)
        control = FMute;
    else
        return MIXERR_INVALCONTROL;
    return MMSYSERR_NOERROR;
}

MMRESULT TPulseHandle::Check(const TControlDetails& details, std::size_t bufferSize,
                             const TMixerControl*& control) const {
    control = details.ControlID == VolumeControlId ? &FVolume
              : details.ControlID == MuteControlId ? &FMute
                                                   : nullptr;
    if (!control) return MIXERR_INVALCONTROL;
    return CheckDetails(details, FLine.Channels, bufferSize);
}

std::uint32_t TPulseHandle::PresentVolume(std::size_t channel, std::uint32_t raw) const {
    if (channel < FWrittenRaw.size() && FWrittenRaw[channel] == raw) return FWrittenValues[channel];
    return mm::ToPresented(raw, PA_VOLUME_MUTED, PA_VOLUME_NORM, PresentedMaximum);
}

MMRESULT TPulseHandle::GetControlDetails(const TControlDetails& details,
                                         std::span<std::uint32_t> values) {
    // A report is read as it was when it was told: a loss found meanwhile
    // is told after it, not raised from the owner's read.
    if (!FDelivering) FServer->Pump();
    const TSinkState* sink = FServer->Sink();
    if (!sink) return MMSYSERR_NODRIVER;
    const TMixerControl* control = nullptr;
    if (MMRESULT result = Check(details, values.size(), control)) return result;
    for (std::size_t channel = 0; channel < details.Channels; ++channel) {
        if (control == &FMute) {
            values[channel] = sink->Muted ? SwitchMaximum : 0;
            continue;
        }
        // One channel reads the sink's first; a mono sink gives both.
        const std::size_t read =
            details.Channels == 1 ? 0 : std::min(channel, sink->Volume.size() - 1);
        values[channel] = PresentVolume(read, sink->Volume[read]);
    }
    return MMSYSERR_NOERROR;
}

MMRESULT TPulseHandle::WriteVolume(std::uint32_t channels, std::span<const std::uint32_t> values) {
    const TSinkState* sink = FServer->Sink();
    if (!sink) return MMSYSERR_NODRIVER;
    const std::size_t sinkChannels = sink->Volume.size();
    const std::uint32_t louder = channels == 1 ? values[0] : std::max(values[0], values[1]);
    // One value sets every channel; a channel the line does not present
    // (beyond left and right, or the one of a mono sink) takes the louder.
    std::vector<std::uint32_t> given(sinkChannels);
    std::vector<std::uint32_t> raw(sinkChannels);
    for (std::size_t channel = 0; channel < sinkChannels; ++channel) {
        given[channel] =
            channels == 1 || sinkChannels == 1 || channel >= channels ? louder : values[channel];
        raw[channel] = static_cast<std::uint32_t>(
            mm::ToRaw(given[channel], PA_VOLUME_MUTED, PA_VOLUME_NORM, PresentedMaximum));
    }
    const MMRESULT result = FServer->SetVolume(raw);
    if (result != MMSYSERR_NOERROR) return result;
    FWrittenRaw = std::move(raw);
    FWrittenValues = std::move(given);
    return MMSYSERR_NOERROR;
}

MMRESULT TPulseHandle::SetControlDetails(const TControlDetails& details,
                                         std::span<const std::uint32_t> values) {
    FServer->Pump();
    if (!FServer->Sink()) return MMSYSERR_NODRIVER;
    const TMixerControl* control = nullptr;
    if (MMRESULT result = Check(details, values.size(), control)) return result;
    const auto written = values.first(details.Channels);
    if (std::any_of(written.begin(), written.end(),
                    [control](std::uint32_t value) { return value > control->Maximum; }))
        return MIXERR_INVALVALUE;
    const MMRESULT result = control == &FMute ? FServer->SetMute(written[0] != 0)
                                              : WriteVolume(details.Channels, written);
    if (result != MMSYSERR_NOERROR) return result;
    FPending |= control == &FMute ? MuteChanged : VolumeChanged;
    FDelivery.Request();
    return MMSYSERR_NOERROR;
}

void TPulseHandle::OnServerChange(unsigned changes) {
    if (changes & SinkReplaced) {
        FWrittenRaw.clear();
        FWrittenValues.clear();
    }
    FPending |= changes & (VolumeChanged | MuteChanged | OutputChanged);
    if (FPending || (changes & (SinkGone | SinkReplaced))) FDelivery.Request();
}

void TPulseHandle::Deliver() {
    const unsigned pending = FPending;
    FPending = 0;
    // Nothing could be read while the server is away; its return reports
    // every control.
    FServer->Pump();
    const std::weak_ptr<bool> alive = FAlive;
    // The loss and the return are told once each, before the controls.
    if (DeviceAvailable() != FReportedAvailable) {
        FReportedAvailable = DeviceAvailable();
        if (const std::function<void()> deviceSink = FDeviceSink) {
            deviceSink();
            if (alive.expired()) return;
        }
    }
    if (!FServer->Sink()) return;
    const TControlChangeSink sink = FSink;
    const std::pair<unsigned, std::uint32_t> controls[] = {{VolumeChanged, VolumeControlId},
                                                           {MuteChanged, MuteControlId}};
    // The sink's receiver passes no exception on (it is the notification's).
    FDelivering = true;
    for (const auto& [change, controlId] : controls) {
        if (!(pending & change) || !sink) continue;
        sink(controlId);
        if (alive.expired()) return;
    }
    FDelivering = false;
    // Told after the controls, so the owner has the new output's values.
    if ((pending & OutputChanged) && FOutputSink) FOutputSink();
}

std::string TPulseHandle::OutputName() const {
    const TSinkState* sink = FServer->Sink();
    return sink ? sink->Description : std::string();
}

void TPulseHandle::HoldReads(bool held) {
    if (held == FReadsHeld) return;
    FReadsHeld = held;
    FServer->HoldFetches(held);
}

} // namespace mm::pulse
