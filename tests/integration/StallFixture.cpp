#include "StallFixture.h"

#include "platform/mmsystem/ValueScale.h"

namespace integration {
namespace {

// Far apart enough to be separate clicks of a person.
constexpr auto BetweenWrites = 20ms;
// A fresh server plays at 100 %.
constexpr std::uint32_t FullRaw = 65536;

// The volume of write `index` (0 first), below 10000 so that the server's
// units are the same numbers.
TMixerValuePair WrittenAt(int index) {
    const auto step = static_cast<std::uint32_t>(index + 1);
    return {1000 * step, 2000 * step};
}

} // namespace

void ServerStall::StallAndFollow() {
    const TStallCase& c = TheCase();
    OpenMixer();
    Loop.RunFor(QuietPeriod);
    std::vector<std::string> failures;
    const auto stopped = std::chrono::steady_clock::now();
    Server.Pause();
    for (int write = 0; write < c.Writes; ++write) {
        try {
            Mixer->SetValues(mcMasterVolume, WrittenAt(write));
        } catch (const EMMError& error) {
            failures.push_back(error.what());
        }
        Loop.RunFor(BetweenWrites);
    }
    // The window goes on while the server is away.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        stopped + c.Stopped - std::chrono::steady_clock::now());
    if (left > 0ms) Loop.RunFor(left);
    Server.Resume();
    EXPECT_EQ(failures, std::vector<std::string>{}) << "a write without an answer yet failed";

    // The newest value written meanwhile is what the server ends with, and
    // what the component shows.
    const TMixerValuePair newest =
        c.Writes > 0 ? WrittenAt(c.Writes - 1)
                     : TMixerValuePair{mm::PresentedMaximum, mm::PresentedMaximum};
    const TSinkState wanted = c.Writes > 0 ? TSinkState{newest[0], newest[1], false}
                                           : TSinkState{FullRaw, FullRaw, false};
    TSinkState sink;
    EXPECT_TRUE(Loop.RunUntil(
        [&] {
            sink = Sink();
            return sink.Left == wanted.Left && sink.Right == wanted.Right;
        },
        EventTimeout))
        << "the server holds " << sink.Left << " " << sink.Right;
    EXPECT_TRUE(Loop.RunUntil(
        [&] {
            return Mixer->GetValue(mcMasterVolume, 0) == newest[0] &&
                   Mixer->GetValue(mcMasterVolume, 1) == newest[1];
        },
        EventTimeout))
        << "the component shows " << Mixer->GetValue(mcMasterVolume, 0) << " "
        << Mixer->GetValue(mcMasterVolume, 1);

    // Another program's change is followed again.
    EXPECT_TRUE(FollowsAnotherProgramsChange())
        << "another program's change is not followed after the stall";

    // And the next write reaches the server.
    try {
        Mixer->SetValues(mcMasterVolume, {65535, 0});
    } catch (const EMMError& error) {
        ADD_FAILURE() << error.what();
    }
    EXPECT_TRUE(Loop.RunUntil(
        [&] {
            sink = Sink();
            return sink.Left == FullRaw && sink.Right == 0;
        },
        EventTimeout))
        << "the write after the stall does not reach the server: " << sink.Left << " "
        << sink.Right;
    EXPECT_EQ(ShownErrors, std::vector<std::string>{});
}

} // namespace integration
