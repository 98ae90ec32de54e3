#pragma once
// A private sound server for one test, started in a temporary folder by
// tests/support/sound-server.sh: PulseAudio, or Debian's PipeWire stack
// (pipewire, wireplumber, pipewire-pulse). This process becomes its client:
// ALSA's default control device is then the server's master, and the
// commands run through Run (pactl, amixer) reach the same server.

#include <cstdint>
#include <string>
#include <vector>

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

enum class TServerKind { PulseAudio, PipeWire };
const char* NameOf(TServerKind kind);

// What of a server goes: all of it, or one process of PipeWire's stack.
enum class TServerPart {
    Whole,
    ProtocolServer, // the one clients talk to: pulseaudio, or pipewire-pulse
    Core,           // pipewire; its session manager ends with it
    SessionManager, // wireplumber
};

class TSoundServer {
public:
    // Starts the server and points this process at it.
    explicit TSoundServer(TServerKind kind = TServerKind::PulseAudio);
    // Stops the server and removes its folder.
    ~TSoundServer();
    TSoundServer(const TSoundServer&) = delete;
    TSoundServer& operator=(const TSoundServer&) = delete;

    TServerKind Kind() const { return FKind; }

    // On the same socket as before: whatever of the server is not running,
    // until it plays to the test sink by default again.
    void Start();
    // PipeWire's stack without its session manager (wireplumber): the
    // server answers but has no default sink until Start adds it.
    void StartWithoutSessionManager();
    // As an administrator would, waiting until it is gone.
    void Stop();
    // While stopped: PipeWire's session manager keeps the sink's last
    // volume and gives it back at the next start; this makes that start a
    // fresh one, at 100 %. Nothing to do on PulseAudio.
    void ForgetSavedVolumes();
    // As a crash would, waiting until the processes are gone. On
    // PulseAudio every part is the one server.
    void Kill(TServerPart part = TServerPart::Whole);
    // Stops every process of the server (SIGSTOP), as a suspended or very
    // busy machine does, and lets them go on (SIGCONT).
    void Pause(TServerPart part = TServerPart::Whole);
    void Resume(TServerPart part = TServerPart::Whole);

    // Runs a shell command as a client of the server and answers what it
    // printed; a command that fails fails the test.
    std::string Run(const std::string& command) const;
    // Read with pactl; a mono sink reports its one channel as both.
    TSinkState Sink(const std::string& sink = TestSink) const;

private:
    std::string Script(const std::string& verb) const;
    void StartBy(const std::string& verb);
    std::vector<int> Processes(TServerPart part) const;

    TServerKind FKind;
    std::string FDir;
};

} // namespace support
