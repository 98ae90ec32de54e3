// PipeWire's stack restarted part by part, as an update or a crash does it
// on a desktop: the PulseAudio protocol server alone (its socket file stays
// behind), the core alone under a running pipewire-pulse (its socket never
// goes away), and all three. Each is followed: the loss is told, the return
// too, another program's change is seen and a write reaches the server.

#include "RealMixerFixture.h"

namespace integration {
namespace {

using support::TServerPart;

struct TPipeWireRestartCase {
    const char* Name;
    TServerPart Killed;
    bool Noticed; // the loop learns of the loss before the return
};

const TPipeWireRestartCase PipeWireRestartCases[] = {
    {"PipewirePulseAlone", TServerPart::ProtocolServer, true},
    {"PipewireAlone", TServerPart::Core, true},
    {"AllThree", TServerPart::Whole, true},
    {"PipewirePulseAloneBackAtOnce", TServerPart::ProtocolServer, false},
    {"PipewireAloneBackAtOnce", TServerPart::Core, false},
    {"AllThreeBackAtOnce", TServerPart::Whole, false},
};

class PipeWireRestart : public RealMixer,
                        public ::testing::WithParamInterface<TPipeWireRestartCase> {
protected:
    PipeWireRestart() : RealMixer(TBackend::PipeWire) {}
};

TEST_P(PipeWireRestart, IsFollowedAndAWriteReachesTheServer) {
    const TPipeWireRestartCase& c = GetParam();
    // Longer than the first steps of the retry, as a service manager's
    // restart delay is.
    constexpr auto AwayFor = 700ms;
    OpenMixer();
    std::vector<bool> changes;
    Mixer->OnDeviceChange = [&](vcl::TComponent*) { changes.push_back(Mixer->DeviceAvailable()); };

    Server.Kill(c.Killed);
    if (c.Noticed) {
        ASSERT_TRUE(Loop.RunUntil([&] { return !changes.empty(); }, EventTimeout))
            << "the loss is not told";
        EXPECT_FALSE(Mixer->DeviceAvailable());
        Loop.RunFor(AwayFor);
    }
    Events.clear();
    Server.Start();
    ASSERT_TRUE(
        Loop.RunUntil([&] { return Mixer->DeviceAvailable() && !changes.empty(); }, EventTimeout))
        << "the return is not followed";
    ASSERT_TRUE(WaitForEvents(mcMasterVolume));
    EXPECT_EQ(changes.back(), true);

    EXPECT_TRUE(FollowsAnotherProgramsChange()) << "another program's change is not followed";
    Mixer->SetValues(mcMasterVolume, {65535, 0});
    EXPECT_EQ(Sink().Left, 65536u);
    EXPECT_EQ(Sink().Right, 0u);
    EXPECT_EQ(ShownErrors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Parts, PipeWireRestart, ::testing::ValuesIn(PipeWireRestartCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace integration
