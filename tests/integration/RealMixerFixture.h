#pragma once
// The mixer component on ALSA's default device, which is the master of a
// private sound server started for each test. Other programs (pactl,
// amixer) change the same master through the server.

#include "SoundServer.h"
#include "mixer/cmpMidiMixer.h"
#include "platform/mmsystem/alsa/EventLoop.h"
#include "platform/vcl/ApplicationErrors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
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

class RealMixer : public ::testing::Test {
protected:
    RealMixer();
    ~RealMixer() override;

    // Opens device 0 as start-up does and records the error Open raised.
    void OpenMixer(std::int32_t midiDeviceId = MixerDeviceZero);
    // Runs the event loop until `slot` has been reported `count` times.
    bool WaitForEvents(TMixerControlType slot, std::size_t count = 1);
    std::size_t EventCount(TMixerControlType slot) const;
    // What the server itself says about a sink, in its raw units.
    TSinkState Sink(const std::string& sink = TestSink) const;

    TSoundServer Server;
    mm::alsa::TEventLoop Loop;
    std::unique_ptr<TMidiMixer> Mixer;
    std::string OpenError;
    std::vector<TMixerControlType> Events;
    std::vector<std::string> ShownErrors;
};

} // namespace integration
