// How quickly the mixer component, on each real back end, and another
// client of the sound server see each other's changes, side by side with
// the same changes made and watched by amixer, the baseline a user has.
// Each figure is one change; the aggregates give the median and the worst
// of 100.
//
// Needs a sound server: run it through tests/support/sound-server.sh run,
// or build the target run_mixer_latency_bench.

#include "mixer/cmpMidiMixer.h"
#include "platform/mmsystem/ValueScale.h"
#include "platform/mmsystem/alsa/AlsaMixerSystem.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/mmsystem/pulse/PulseMixerSystem.h"

#include "ChildProcess.h"
#include "LatencyFigures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace cmpMidiMixer;
using Clock = std::chrono::steady_clock;

constexpr int Changes = 100;
constexpr auto ChangeTimeout = std::chrono::milliseconds(2000);
// The sound server's full scale, as its ALSA plugin reports it.
constexpr long ServerVolumeMaximum = 65536;
constexpr const char* AmixerDevice = "pulse";
constexpr const char* MasterVolumeElement = "Master Playback Volume";
// The private server's output, and one more to make the default in turn.
constexpr const char* TestSink = "test_sink";
constexpr const char* OtherSink = "bench_other_sink";

// Another client of the sound server: its own connection (through ALSA's
// plugin), in this process.
class TOtherClient {
public:
    TOtherClient() {
        FSystem->Open(0, mm::TMixerOpenBy::MixerDevice, {}, FHandle);
        if (!FHandle) return;
        mm::TMixerLine speakers;
        FHandle->GetLineInfo(speakers, mm::TLineInfoBy::Destination);
        mm::TMixerControl volume;
        FHandle->GetLineControlByType(speakers.LineID, mm::MIXERCONTROL_CONTROLTYPE_VOLUME, volume);
        FVolume = {volume.ControlID, speakers.Channels, 0};
    }

    bool IsOpen() const { return FVolume.ControlID != 0; }

    TMixerValuePair Volume() {
        TMixerValuePair values{};
        FHandle->GetControlDetails(FVolume, values);
        return values;
    }
    void SetVolume(TMixerValuePair values) { FHandle->SetControlDetails(FVolume, values); }

    // Reads until the volume is `wanted`.
    bool WaitForVolume(TMixerValuePair wanted) {
        const auto deadline = Clock::now() + ChangeTimeout;
        while (Volume() != wanted)
            if (Clock::now() > deadline) return false;
        return true;
    }

private:
    std::unique_ptr<mm::TMixerSystem> FSystem = mm::alsa::NewAlsaMixerSystem();
    std::unique_ptr<mm::TMixerHandle> FHandle;
    mm::TControlDetails FVolume;
};

// The component on one back end, counting its notifications.
struct TMeasured {
    std::unique_ptr<mm::TMixerSystem> System;
    std::unique_ptr<TMidiMixer> Mixer;
    std::size_t Notifications = 0;

    // Not moved: the notification handler holds its address.
    TMeasured(const TMeasured&) = delete;
    TMeasured& operator=(const TMeasured&) = delete;
    explicit TMeasured(std::unique_ptr<mm::TMixerSystem> system) : System(std::move(system)) {
        if (!System) return;
        Mixer = std::make_unique<TMidiMixer>(*System);
        Mixer->SetActive(false);
        Mixer->SetMidiDeviceID(MixerDeviceZero);
        try {
            Mixer->SetActive(true);
        } catch (const vcl::Exception&) {
            // A sound server has no synthesizer; the speakers slots work.
        }
        Mixer->OnControlChange = [this](vcl::TComponent*, TMixerControlType) { ++Notifications; };
    }
    bool IsReady() const { return Mixer && Mixer->HasControl(mcMasterVolume); }
};

enum class TBackend { Pulse, Alsa };

// One back end at a time, so that no other one handles the same changes.
TMeasured Open(TBackend backend) {
    return TMeasured(backend == TBackend::Pulse ? mm::pulse::ConnectPulseMixerSystem()
                                                : mm::alsa::NewAlsaMixerSystem());
}

struct TRig {
    eventloop::TEventLoop Loop;
    TOtherClient Other;

    bool IsReady() const {
        return Open(TBackend::Pulse).IsReady() && Open(TBackend::Alsa).IsReady() && Other.IsOpen();
    }
};

TRig* Rig = nullptr;

// A different pair for every change, so that each one is seen as new.
TMixerValuePair PairFor(int change) {
    const auto left = static_cast<std::uint32_t>(1000 + 600 * change);
    return {left, mm::PresentedMaximum - left};
}

// What the server holds for a presented pair, and what a reader is given.
std::array<long, 2> RawOf(TMixerValuePair values) {
    return {mm::ToRaw(values[0], 0, ServerVolumeMaximum, mm::PresentedMaximum),
            mm::ToRaw(values[1], 0, ServerVolumeMaximum, mm::PresentedMaximum)};
}
TMixerValuePair PresentedOf(std::array<long, 2> raw) {
    return {mm::ToPresented(raw[0], 0, ServerVolumeMaximum, mm::PresentedMaximum),
            mm::ToPresented(raw[1], 0, ServerVolumeMaximum, mm::PresentedMaximum)};
}

template <typename Change> void Measure(benchmark::State& state, Change change) {
    static int changeNumber = 0;
    for (auto _ : state) {
        const int number = changeNumber++ % Changes;
        const auto start = Clock::now();
        if (!change(number)) {
            state.SkipWithError("the change was not seen in time");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void WriteSeen(benchmark::State& state, TBackend backend) {
    TMeasured measured = Open(backend);
    Measure(state, [&measured](int number) {
        const TMixerValuePair values = PairFor(number);
        measured.Mixer->SetValues(mcMasterVolume, values);
        return Rig->Other.WaitForVolume(PresentedOf(RawOf(values)));
    });
}

void WriteSeen_KorvanePulse(benchmark::State& state) {
    WriteSeen(state, TBackend::Pulse);
}

void WriteSeen_KorvaneAlsa(benchmark::State& state) {
    WriteSeen(state, TBackend::Alsa);
}

void WriteSeen_Amixer(benchmark::State& state) {
    Measure(state, [](int number) {
        const std::array<long, 2> raw = RawOf(PairFor(number));
        const bool ran = support::RunProgram(
            {"amixer", "-D", AmixerDevice, "-q", "cset", std::string("name=") + MasterVolumeElement,
             std::to_string(raw[0]) + "," + std::to_string(raw[1])});
        return ran && Rig->Other.WaitForVolume(PresentedOf(raw));
    });
}

void ChangeDelivered(benchmark::State& state, TBackend backend) {
    TMeasured measured = Open(backend);
    Rig->Loop.RunFor(std::chrono::milliseconds(50));
    Measure(state, [&measured](int number) {
        const std::size_t before = measured.Notifications;
        Rig->Other.SetVolume(PairFor(number));
        return Rig->Loop.RunUntil([&] { return measured.Notifications > before; }, ChangeTimeout);
    });
}

void ChangeDelivered_KorvanePulse(benchmark::State& state) {
    ChangeDelivered(state, TBackend::Pulse);
}

void ChangeDelivered_KorvaneAlsa(benchmark::State& state) {
    ChangeDelivered(state, TBackend::Alsa);
}

// What start-up pays for the mixer: the system, the device count and the
// component's open, as the main window does them.
void StartUp(benchmark::State& state, TBackend backend) {
    for (auto _ : state) {
        const auto start = Clock::now();
        std::unique_ptr<mm::TMixerSystem> system = backend == TBackend::Pulse
                                                       ? mm::pulse::ConnectPulseMixerSystem()
                                                       : mm::alsa::NewAlsaMixerSystem();
        if (!system || system->GetNumDevs() < 1) {
            state.SkipWithError("no mixer device");
            return;
        }
        TMeasured measured(std::move(system));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void StartUp_KorvanePulse(benchmark::State& state) {
    StartUp(state, TBackend::Pulse);
}

void StartUp_KorvaneAlsa(benchmark::State& state) {
    StartUp(state, TBackend::Alsa);
}

// Another program makes another output the default; the component follows
// it and reports the new output's values. pactl's own run is included.
void DefaultOutputFollowed_KorvanePulse(benchmark::State& state) {
    static const bool loaded = support::RunProgram(
        {"pactl", "load-module", "module-null-sink", std::string("sink_name=") + OtherSink});
    if (!loaded) {
        state.SkipWithError("no second output");
        return;
    }
    TMeasured measured = Open(TBackend::Pulse);
    Rig->Loop.RunFor(std::chrono::milliseconds(50));
    Measure(state, [&measured](int number) {
        const std::size_t before = measured.Notifications;
        support::RunProgram({"pactl", "set-default-sink", number % 2 ? TestSink : OtherSink});
        return Rig->Loop.RunUntil([&] { return measured.Notifications > before; }, ChangeTimeout);
    });
}

// amixer watching the same master: `events` is told that it changed,
// `sevents` (the simple mixer, as alsamixer) also reads the new value, as
// the component does before it raises OnControlChange.
void WatchWithAmixer(benchmark::State& state, const char* command, const std::string& line) {
    // Line-buffered, as a terminal would have it; a pipe is otherwise
    // flushed only when full.
    support::TRunningProgram watcher({"stdbuf", "-oL", "amixer", "-D", AmixerDevice, command});
    if (!watcher.WaitForLine("Ready to listen", ChangeTimeout)) {
        state.SkipWithError("amixer did not start watching");
        return;
    }
    Measure(state, [&](int number) {
        watcher.Discard();
        Rig->Other.SetVolume(PairFor(number));
        return watcher.WaitForLine(line, ChangeTimeout);
    });
}

void ChangeDelivered_AmixerEvents(benchmark::State& state) {
    WatchWithAmixer(state, "events", std::string("name='") + MasterVolumeElement + "'");
}

void ChangeDelivered_AmixerSevents(benchmark::State& state) {
    WatchWithAmixer(state, "sevents", "event value: 'Master'");
}

void Register(const char* name, void (*function)(benchmark::State&)) {
    bench::RegisterLatency(name, function, Changes);
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("PULSE_SERVER"))
        std::fprintf(stderr, "No PULSE_SERVER: measuring the desktop's own sound server.\n");
    TRig rig;
    if (!rig.IsReady()) {
        std::fprintf(stderr, "No master volume on the server or on ALSA's default device.\n");
        return 1;
    }
    Rig = &rig;
    Register("StartUp/korvane_pulse_CountAndOpen", StartUp_KorvanePulse);
    Register("StartUp/korvane_alsa_CountAndOpen", StartUp_KorvaneAlsa);
    Register("WriteSeenByOtherClient/korvane_pulse_SetValues", WriteSeen_KorvanePulse);
    Register("WriteSeenByOtherClient/korvane_alsa_SetValues", WriteSeen_KorvaneAlsa);
    Register("WriteSeenByOtherClient/amixer_cset", WriteSeen_Amixer);
    Register("ChangeDelivered/korvane_pulse_OnControlChange", ChangeDelivered_KorvanePulse);
    Register("ChangeDelivered/korvane_alsa_OnControlChange", ChangeDelivered_KorvaneAlsa);
    Register("ChangeDelivered/amixer_events", ChangeDelivered_AmixerEvents);
    Register("DefaultOutputFollowed/korvane_pulse_OnControlChange",
             DefaultOutputFollowed_KorvanePulse);
    Register("ChangeDelivered/amixer_sevents", ChangeDelivered_AmixerSevents);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
