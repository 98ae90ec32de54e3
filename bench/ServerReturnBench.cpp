// How soon the mixer follows a sound server that comes back: the server is
// killed and restarted ten times after a random time away (0.2-3 s); each
// time, from the moment the restarted server answers its clients until
// the mixer has reopened the device. Also the processor time the process
// used while the server was away. Run it as it is; it starts its own server:
//   server_return_bench

#include "SoundServer.h"
#include "mixer/cmpMidiMixer.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/vcl/Exception.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

constexpr int Rounds = 10;
constexpr int ShortestAwayMs = 200;
constexpr int LongestAwayMs = 3000;
constexpr auto FollowTimeout = 15s;

double ProcessorSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Milliseconds(TClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

int main() {
    support::TSoundServer server;
    eventloop::TEventLoop loop;
    cmpMidiMixer::TMidiMixer mixer;
    mixer.BeginLoading();
    mixer.SetActive(false);
    mixer.SetMidiDeviceID(cmpMidiMixer::MixerDeviceZero);
    mixer.Loaded();
    try {
        mixer.SetActive(true);
    } catch (const vcl::Exception&) {
        // A sound server has no synthesizer line; the speakers are open.
    }

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> awayMs(ShortestAwayMs, LongestAwayMs);
    std::vector<double> follows;
    double awaySeconds = 0;
    double awayProcessor = 0;
    for (int round = 0; round < Rounds; ++round) {
        server.Kill();
        const double processorBefore = ProcessorSeconds();
        const auto gone = TClock::now();
        loop.RunUntil([&] { return !mixer.DeviceAvailable(); }, FollowTimeout);
        loop.RunFor(std::chrono::milliseconds(awayMs(random)));
        awayProcessor += ProcessorSeconds() - processorBefore;
        awaySeconds += std::chrono::duration<double>(TClock::now() - gone).count();
        server.Start();
        const auto back = TClock::now();
        if (!loop.RunUntil([&] { return mixer.DeviceAvailable(); }, FollowTimeout)) {
            std::printf("round %d: not followed within %lld s\n", round,
                        static_cast<long long>(FollowTimeout.count()));
            return 1;
        }
        follows.push_back(Milliseconds(TClock::now() - back));
    }
    std::sort(follows.begin(), follows.end());
    std::printf("server return followed after: median %.0f ms, worst %.0f ms (%d rounds)\n",
                follows[follows.size() / 2], follows.back(), Rounds);
    std::printf("processor while the server was away: %.2f %% of %.1f s\n",
                100.0 * awayProcessor / awaySeconds, awaySeconds);
    return 0;
}
