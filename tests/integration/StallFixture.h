#pragma once
// The sound server stopped (SIGSTOP) for a while and let go on (SIGCONT), as
// a suspended or very busy machine does, while the component is written:
// slowness is no error, and once the server answers again the component
// follows it as before.

#include "RealMixerFixture.h"

#include <chrono>
#include <tuple>

namespace integration {

struct TStallCase {
    const char* Name;
    std::chrono::milliseconds Stopped;
    int Writes; // volume writes while the server is stopped
};

class ServerStall : public RealMixer,
                    public ::testing::WithParamInterface<std::tuple<TBackend, TStallCase>> {
protected:
    ServerStall() : RealMixer(std::get<0>(GetParam())) {}
    const TStallCase& TheCase() const { return std::get<1>(GetParam()); }

    // Stops the server, writes meanwhile, lets it go on, and checks that
    // no write failed, the server ends with the newest value, and another
    // program's change and a write afterwards are followed.
    void StallAndFollow();
};

// The cases of `durations` times the counts of writes, on each server.
template <std::size_t Count> auto StallCases(const TStallCase (&cases)[Count]) {
    return ::testing::Combine(::testing::ValuesIn(ProtocolBackends), ::testing::ValuesIn(cases));
}

inline std::string
StallName(const ::testing::TestParamInfo<std::tuple<TBackend, TStallCase>>& info) {
    return std::string(NameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).Name;
}

} // namespace integration
