/*
 * Runs the mixer component on a chosen back end and records what it raises, so that a test can
 * compare its events and values with the server's own state. The constructor picks the server
 * kind, System() connects on first use, and OpenMixer() builds the component on that connection.
 * The waiting methods run the event loop until a condition holds or EventTimeout passes.
 */
#include "RealMixerFixture.h"

#include "platform/mmsystem/alsa/AlsaMixerSystem.h"
#include "platform/mmsystem/pulse/PulseMixerSystem.h"
#include "platform/vcl/Exception.h"

#include <algorithm>
#include <stdexcept>

namespace integration {

const char* NameOf(TBackend backend) {
    switch (backend) {
    case TBackend::Alsa:
        return "Alsa";
    case TBackend::Pulse:
        return "Pulse";
    case TBackend::PipeWire:
        break;
    }
    return "PipeWire";
}

support::TServerKind ServerOf(TBackend backend) {
    return backend == TBackend::PipeWire ? support::TServerKind::PipeWire
                                         : support::TServerKind::PulseAudio;
}

RealMixer::RealMixer(TBackend backend) : Backend(backend), Server(ServerOf(backend)) {
    vcl::SetApplicationExceptionHandler(
        [this](const std::string& message) { ShownErrors.push_back(message); });
}

// The component goes before the system it was built on. The handler captures this, so it is
// cleared before the members it writes to are gone.
RealMixer::~RealMixer() {
    Mixer.reset();
    MixerSystem.reset();
    vcl::SetApplicationExceptionHandler({});
}

mm::TMixerSystem& RealMixer::System() {
    if (!MixerSystem) {
        MixerSystem = Backend == TBackend::Alsa ? mm::alsa::NewAlsaMixerSystem()
                                                : mm::pulse::ConnectPulseMixerSystem();
        // OpenMixer() calls this outside its try block, so a silent server ends the test instead
        // of filling OpenError.
        if (!MixerSystem) throw std::runtime_error("the sound server did not answer");
    }
    return *MixerSystem;
}

void RealMixer::OpenMixer(std::int32_t midiDeviceId) {
    Mixer = std::make_unique<TMidiMixer>(System());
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

// Events recorded since the last Events.clear() count too, so this can succeed at once.
bool RealMixer::WaitForEvents(TMixerControlType slot, std::size_t count) {
    return Loop.RunUntil([&] { return EventCount(slot) >= count; }, EventTimeout);
}

std::size_t RealMixer::EventCount(TMixerControlType slot) const {
    return static_cast<std::size_t>(std::count(Events.begin(), Events.end(), slot));
}

TSinkState RealMixer::Sink(const std::string& sink) const {
    return Server.Sink(sink);
}

bool RealMixer::FollowsAnotherProgramsChange() {
    // 49152 of the server's 65536 reads as 49151 of our 65535.
    Server.Run("pactl set-sink-volume " + std::string(TestSink) + " 16384 49152");
    // Values that already match also pass, so the component should show others beforehand.
    return Loop.RunUntil(
        [&] {
            return Mixer->GetValue(mcMasterVolume, 0) == 16384 &&
                   Mixer->GetValue(mcMasterVolume, 1) == 49151;
        },
        EventTimeout);
}

} // namespace integration
