// Stalls of a second or a few, the ones a busy machine and a suspend make,
// with no, one and several writes while the server does not answer.

#include "StallFixture.h"

namespace integration {
namespace {

const TStallCase StallCases_[] = {
    {"Stopped200msNoWrite", 200ms, 0},      {"Stopped200msOneWrite", 200ms, 1},
    {"Stopped200msFiveWrites", 200ms, 5},   {"Stopped500msNoWrite", 500ms, 0},
    {"Stopped500msOneWrite", 500ms, 1},     {"Stopped500msFiveWrites", 500ms, 5},
    {"Stopped1500msNoWrite", 1500ms, 0},    {"Stopped1500msOneWrite", 1500ms, 1},
    {"Stopped1500msFiveWrites", 1500ms, 5}, {"Stopped3sNoWrite", 3s, 0},
    {"Stopped3sOneWrite", 3s, 1},           {"Stopped3sFiveWrites", 3s, 5},
};

TEST_P(ServerStall, NoWriteFailsAndTheServerIsFollowedAfterwards) {
    StallAndFollow();
}

INSTANTIATE_TEST_SUITE_P(Stalls, ServerStall, StallCases(StallCases_), StallName);

} // namespace
} // namespace integration
