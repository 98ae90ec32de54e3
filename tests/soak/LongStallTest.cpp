// A stall of ten seconds, as a suspend of a few moments makes it, with no,
// one and several writes while the server does not answer. Kept out of the
// integration tier, which runs twice (once under the sanitizers).

#include "StallFixture.h"

namespace integration {
namespace {

const TStallCase LongStallCases[] = {
    {"Stopped10sNoWrite", 10s, 0},
    {"Stopped10sOneWrite", 10s, 1},
    {"Stopped10sFiveWrites", 10s, 5},
};

TEST_P(ServerStall, NoWriteFailsAndTheServerIsFollowedAfterAStallOfSeconds) {
    StallAndFollow();
}

INSTANTIATE_TEST_SUITE_P(LongStalls, ServerStall, StallCases(LongStallCases), StallName);

} // namespace
} // namespace integration
