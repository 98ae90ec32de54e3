#include "RealMixerFixture.h"

#include "platform/vcl/Exception.h"

#include <algorithm>
#include <sstream>

namespace integration {
namespace {

// "Volume: front-left: 32768 /  50% / -18.06 dB,   front-right: ..."
std::uint32_t ChannelVolume(const std::string& report, const std::string& channel) {
    const auto at = report.find(channel + ":");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << channel << " in: " << report;
        return 0;
    }
    std::istringstream stream(report.substr(at + channel.size() + 1));
    std::uint32_t value = 0;
    stream >> value;
    return value;
}

} // namespace

RealMixer::RealMixer() {
    vcl::SetApplicationExceptionHandler(
        [this](const std::string& message) { ShownErrors.push_back(message); });
}

RealMixer::~RealMixer() {
    Mixer.reset();
    vcl::SetApplicationExceptionHandler({});
}

void RealMixer::OpenMixer(std::int32_t midiDeviceId) {
    Mixer = std::make_unique<TMidiMixer>(mm::DefaultMixerSystem());
    Mixer->OnControlChange = [this](vcl::TComponent*, TMixerControlType control) {
        Events.push_back(control);
    };
    Mixer->BeginLoading();
    Mixer->SetActive(false);
    Mixer->SetMidiDeviceID(midiDeviceId);
    Mixer->Loaded();
    try {
        Mixer->SetActive(true);
    } catch (const vcl::Exception& error) {
        OpenError = error.what();
    }
}

bool RealMixer::WaitForEvents(TMixerControlType slot, std::size_t count) {
    return Loop.RunUntil([&] { return EventCount(slot) >= count; }, EventTimeout);
}

std::size_t RealMixer::EventCount(TMixerControlType slot) const {
    return static_cast<std::size_t>(std::count(Events.begin(), Events.end(), slot));
}

TSinkState RealMixer::Sink(const std::string& sink) const {
    const std::string volume = Server.Run("pactl get-sink-volume " + sink);
    const std::string mute = Server.Run("pactl get-sink-mute " + sink);
    const bool mono = volume.find("mono:") != std::string::npos;
    const std::uint32_t left = ChannelVolume(volume, mono ? "mono" : "front-left");
    const std::uint32_t right = mono ? left : ChannelVolume(volume, "front-right");
    return {left, right, mute.find("yes") != std::string::npos};
}

} // namespace integration
