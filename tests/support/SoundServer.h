#pragma once
// A private PulseAudio server for one test, started in a temporary folder
// by tests/support/sound-server.sh. This process becomes its client: ALSA's
// default control device is then the server's master, and the commands run
// through Run (pactl, amixer) reach the same server.

#include <cstdint>
#include <string>

namespace support {

// The stereo null sink the server plays to.
constexpr const char* TestSink = "test_sink";

// What the server itself says about a sink, in its raw units (65536 is
// 100 %).
struct TSinkState {
    std::uint32_t Left = 0;
    std::uint32_t Right = 0;
    bool Muted = false;
};

class TSoundServer {
public:
    // Starts the server and points this process at it.
    TSoundServer();
    // Stops the server and removes its folder.
    ~TSoundServer();
    TSoundServer(const TSoundServer&) = delete;
    TSoundServer& operator=(const TSoundServer&) = delete;

    // On the same socket as before.
    void Start();
    // As an administrator would, waiting until it is gone.
    void Stop();
    // As a crash would.
    void Kill();

    // Runs a shell command as a client of the server and answers what it
    // printed; a command that fails fails the test.
    std::string Run(const std::string& command) const;
    // Read with pactl; a mono sink reports its one channel as both.
    TSinkState Sink(const std::string& sink = TestSink) const;

private:
    std::string Script(const std::string& verb) const;

    std::string FDir;
};

} // namespace support
