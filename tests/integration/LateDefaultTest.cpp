// A PipeWire stack that comes back in pieces, as a service manager starts
// it: pipewire-pulse answers before its session manager has chosen the
// default output, and the first request for the default finds no such
// sink. Now and then pipewire-pulse then reports the default's arrival as
// a change of the sink alone, without a change of the server. The
// component shows the device gone meanwhile and follows the default as
// soon as the server has one. Each case restarts the stack several times,
// the session manager a little later each time.

#include "RealMixerFixture.h"

namespace integration {
namespace {

struct TLateDefaultCase {
    const char* Name;
    std::chrono::milliseconds SessionManagerAfter; // after pipewire-pulse answers
};

const TLateDefaultCase LateDefaultCases[] = {
    {"SessionManagerAtOnce", 0ms},
    {"SessionManager15msLater", 15ms},
    {"SessionManager45msLater", 45ms},
    {"SessionManager90msLater", 90ms},
};
constexpr int Rounds = 6;

class LateDefault : public RealMixer, public ::testing::WithParamInterface<TLateDefaultCase> {
protected:
    LateDefault() : RealMixer(TBackend::PipeWire) {}
};

TEST_P(LateDefault, TheDefaultIsFollowedOnceTheServerHasOne) {
    OpenMixer();
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Server.Kill();
        ASSERT_TRUE(Loop.RunUntil([&] { return !Mixer->DeviceAvailable(); }, EventTimeout));
        Server.StartWithoutSessionManager();
        Loop.RunFor(GetParam().SessionManagerAfter);
        Server.Start();
        ASSERT_TRUE(Loop.RunUntil([&] { return Mixer->DeviceAvailable(); }, EventTimeout))
            << "the default that came late is not followed";
    }
    EXPECT_TRUE(FollowsAnotherProgramsChange());
    Mixer->SetValues(mcMasterVolume, {65535, 0});
    EXPECT_EQ(Sink().Right, 0u);
    EXPECT_EQ(ShownErrors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Orders, LateDefault, ::testing::ValuesIn(LateDefaultCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace integration
