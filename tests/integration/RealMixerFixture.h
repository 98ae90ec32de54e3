#pragma once
// The mixer component on a real back end against a private sound server
// started for each test: ALSA's default device (the server's master, through
// its plugin) or the server's own protocol. Other programs (pactl, amixer)
// change the same master through the server. The contract tests run their
// table of cases on each back end.

#include "SoundServer.h"
#include "mixer/cmpMidiMixer.h"
#include "platform/mmsystem/MixerSystem.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/vcl/ApplicationErrors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace integration {

using namespace cmpMidiMixer;
using namespace std::chrono_literals;
using support::TestSink;
using support::TSinkState;
using support::TSoundServer;

// Long enough for a reopen after the server came back (two back-off steps).
constexpr auto EventTimeout = 10s;
// How long the loop runs to be sure that no further event follows.
constexpr auto QuietPeriod = 300ms;

// A back end against the server it runs on: ALSA (through its pulse plugin)
// and the server's own protocol on PulseAudio, and the server's protocol on
// PipeWire's stack (pipewire-pulse).
enum class TBackend { Alsa, Pulse, PipeWire };
constexpr TBackend Backends[] = {TBackend::Alsa, TBackend::Pulse, TBackend::PipeWire};
// Where the server's own protocol serves: PulseAudio and PipeWire.
constexpr TBackend ProtocolBackends[] = {TBackend::Pulse, TBackend::PipeWire};
const char* NameOf(TBackend backend);
support::TServerKind ServerOf(TBackend backend);
inline void PrintTo(TBackend backend, std::ostream* out) {
    *out << NameOf(backend);
}

class RealMixer : public ::testing::Test {
protected:
    explicit RealMixer(TBackend backend = TBackend::Alsa);
    ~RealMixer() override;

    // The back end's mixer system, created on first use against this
    // test's server.
    mm::TMixerSystem& System();
    // Opens device 0 as start-up does and records the error Open raised.
    void OpenMixer(std::int32_t midiDeviceId = MixerDeviceZero);
    // Runs the event loop until `slot` has been reported `count` times.
    bool WaitForEvents(TMixerControlType slot, std::size_t count = 1);
    std::size_t EventCount(TMixerControlType slot) const;
    // What the server itself says about a sink, in its raw units.
    TSinkState Sink(const std::string& sink = TestSink) const;
    // Another program sets the test sink's volume; answers whether the
    // component shows it within EventTimeout.
    bool FollowsAnotherProgramsChange();

    const TBackend Backend;
    TSoundServer Server;
    eventloop::TEventLoop Loop;
    std::unique_ptr<mm::TMixerSystem> MixerSystem;
    std::unique_ptr<TMidiMixer> Mixer;
    std::string OpenError;
    std::vector<TMixerControlType> Events;
    std::vector<std::string> ShownErrors;
};

// The same cases on every back end.
class OnEachBackend : public RealMixer, public ::testing::WithParamInterface<TBackend> {
protected:
    OnEachBackend() : RealMixer(GetParam()) {}
};

template <typename Case>
class OnEachBackendWith : public RealMixer,
                          public ::testing::WithParamInterface<std::tuple<TBackend, Case>> {
protected:
    OnEachBackendWith() : RealMixer(std::get<0>(this->GetParam())) {}
    static const Case& TheCase() { return std::get<1>(OnEachBackendWith::GetParam()); }
};

template <typename Case, std::size_t Count> auto EachBackendWith(const Case (&cases)[Count]) {
    return ::testing::Combine(::testing::ValuesIn(Backends), ::testing::ValuesIn(cases));
}

inline std::string BackendName(const ::testing::TestParamInfo<TBackend>& info) {
    return NameOf(info.param);
}

// Cases are named by their Name field.
template <typename Case>
std::string BackendAndCaseName(const ::testing::TestParamInfo<std::tuple<TBackend, Case>>& info) {
    return std::string(NameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).Name;
}

} // namespace integration
