// How the mixer follows a sound server through the faults desktops meet,
// on PulseAudio and on PipeWire's stack: the time from SIGCONT after a
// stall until a change another program made meanwhile is followed, the
// time from a restarted server's readiness until the device is back, for
// each kind of restart, and the process's wake-ups (context switches) over
// ten idle seconds with the server there and while it is gone. Run it as
// it is; it starts its own servers:
//   server_fault_bench

#include "SoundServer.h"
#include "mixer/cmpMidiMixer.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/mmsystem/pulse/PulseMixerSystem.h"
#include "platform/vcl/Exception.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using support::TServerKind;
using support::TServerPart;
using TClock = std::chrono::steady_clock;

constexpr int Rounds = 8;
constexpr auto FollowTimeout = 15s;
constexpr long RoundingSlack = 2;
constexpr auto Slice = 2ms;
constexpr auto AwayFor = 300ms;
constexpr auto IdleFor = 10s;
constexpr std::chrono::milliseconds Stalls[] = {500ms, 3000ms};

double Milliseconds(TClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Voluntary and involuntary context switches of this process so far.
long ContextSwitches() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    long total = 0;
    while (status >> key) {
        if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
            status >> value;
            total += value;
        }
    }
    return total;
}

// The server's own protocol, connected to this server alone.
std::unique_ptr<mm::TMixerSystem> Connected() {
    auto system = mm::pulse::ConnectPulseMixerSystem();
    if (!system) throw std::runtime_error("the sound server did not answer");
    return system;
}

struct TBench {
    support::TSoundServer& Server;
    eventloop::TEventLoop Loop;
    std::unique_ptr<mm::TMixerSystem> System = Connected();
    cmpMidiMixer::TMidiMixer Mixer{*System};

    explicit TBench(support::TSoundServer& server) : Server(server) {
        Mixer.BeginLoading();
        Mixer.SetActive(false);
        Mixer.SetMidiDeviceID(cmpMidiMixer::MixerDeviceZero);
        Mixer.Loaded();
        try {
            Mixer.SetActive(true);
        } catch (const vcl::Exception&) {
            // A sound server has no synthesizer line; the speakers are open.
        }
    }

    // Within the rounding of PipeWire's own volume scale.
    bool Shows(std::uint32_t left) const {
        const auto shown = static_cast<long>(Mixer.GetValue(cmpMidiMixer::mcMasterVolume, 0));
        return std::abs(shown - static_cast<long>(left)) <= RoundingSlack;
    }
};

void Report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("  %-44s median %6.0f ms, worst %6.0f ms (%zu rounds)\n", what,
                times[times.size() / 2], times.back(), times.size());
}

void MeasureStalls(TBench& bench) {
    for (const auto stall : Stalls) {
        std::vector<double> follows;
        for (int round = 0; round < Rounds; ++round) {
            // Below half the scale, where the server's units read as ours.
            const auto level = static_cast<std::uint32_t>(1000 * (round + 2) + stall.count());
            bench.Server.Pause();
            // Another program's change, waiting for the server like us.
            std::thread change([&] {
                bench.Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " " +
                                 std::to_string(level));
            });
            bench.Loop.RunFor(stall);
            bench.Server.Resume();
            const auto resumed = TClock::now();
            const bool followed =
                bench.Loop.RunUntil([&] { return bench.Shows(level); }, FollowTimeout);
            change.join();
            if (!followed) {
                std::printf("  stall round %d: not followed\n", round);
                return;
            }
            follows.push_back(Milliseconds(TClock::now() - resumed));
        }
        const std::string what =
            "SIGCONT after " + std::to_string(stall.count()) + " ms to the change followed";
        Report(what.c_str(), follows);
    }
}

// From the moment the restarted server is ready (it answers and plays to
// its default) until the device is back; negative when the mixer was back
// before the starter saw the server ready. The mixer's loop runs all along,
// as the program's does.
void MeasureRestart(TBench& bench, const char* what, TServerPart part) {
    std::vector<double> follows;
    for (int round = 0; round < Rounds; ++round) {
        bench.Server.Kill(part);
        bench.Loop.RunUntil([&] { return !bench.Mixer.DeviceAvailable(); }, FollowTimeout);
        bench.Loop.RunFor(AwayFor);
        std::atomic<bool> started{false};
        TClock::time_point ready;
        std::thread starter([&] {
            bench.Server.Start();
            ready = TClock::now();
            started = true;
        });
        // In slices: the starter's end wakes no event of the loop.
        TClock::time_point back;
        const auto deadline = TClock::now() + FollowTimeout;
        while (!(started && back != TClock::time_point{}) && TClock::now() < deadline) {
            bench.Loop.RunFor(Slice);
            if (back == TClock::time_point{} && bench.Mixer.DeviceAvailable()) back = TClock::now();
        }
        const bool followed = back != TClock::time_point{};
        starter.join();
        if (!followed) {
            std::printf("  %s round %d: not followed\n", what, round);
            return;
        }
        follows.push_back(Milliseconds(back - ready));
    }
    Report(what, follows);
}

void MeasureIdle(TBench& bench, const char* what) {
    const long before = ContextSwitches();
    bench.Loop.RunFor(IdleFor);
    std::printf(
        "  %-44s %ld context switches in %lld s\n", what, ContextSwitches() - before,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(IdleFor).count()));
}

void MeasureServer(TServerKind kind) {
    std::printf("%s\n", support::NameOf(kind));
    support::TSoundServer server(kind);
    TBench bench(server);
    MeasureIdle(bench, "idle, server there:");
    MeasureStalls(bench);
    if (kind == TServerKind::PipeWire) {
        MeasureRestart(bench, "pipewire-pulse restarted, ready to followed",
                       TServerPart::ProtocolServer);
        MeasureRestart(bench, "pipewire restarted, ready to followed", TServerPart::Core);
    }
    MeasureRestart(bench, "all of it restarted, ready to followed", TServerPart::Whole);
    server.Kill();
    // Past the back-off's first steps: what the gone server costs for long.
    bench.Loop.RunFor(10s);
    MeasureIdle(bench, "idle, server gone for 10 s:");
    server.Start();
    bench.Loop.RunUntil([&] { return bench.Mixer.DeviceAvailable(); }, FollowTimeout);
}

} // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    MeasureServer(TServerKind::PulseAudio);
    MeasureServer(TServerKind::PipeWire);
    return 0;
}
