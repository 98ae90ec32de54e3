#pragma once
// One connection to the sound server (PulseAudio, or PipeWire's pulse
// server) and what it holds for the default output (sink), kept current by
// the server's change events. The connection is opened once and serves the
// device count and every open handle.
//
// The server reports every change of the sink, our own among them, without
// saying whose: one read of the sink per burst of events tells them apart,
// as our own writes leave the sink as we know it. A write is not read back.
//
// When the server goes away the sink is gone and writes answer
// MMSYSERR_NODRIVER. Its socket file is watched; once the server binds it
// again, the connection is opened afresh and the observers learn that the
// sink was replaced. A change of the default output replaces it the same
// way.

#include "PulseMainloop.h"
#include "SocketWatch.h"
#include "platform/eventloop/FrameLimiter.h"
#include "platform/eventloop/PostedCall.h"
#include "platform/mmsystem/MixerTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct pa_context;
struct pa_operation;

namespace mm::pulse {

// The server's own units: 65536 is 100 %, more is amplified.
struct TSinkState {
    std::uint32_t Index = 0;
    std::string Name;
    std::string Description;           // as the desktop shows the output
    std::vector<std::uint32_t> Volume; // one per channel of the sink
    bool Muted = false;
};

enum TSinkChange : unsigned {
    VolumeChanged = 1,
    MuteChanged = 2,
    SinkReplaced = 4,   // another sink, or the same after the server came back
    SinkGone = 8,       // the server went away
    OutputChanged = 16, // another sink than the one served before
};

// How long start-up waits for a server, and a write for its answer.
constexpr std::chrono::milliseconds ConnectTimeout{1000};
constexpr std::chrono::milliseconds ReplyTimeout{1000};

class TPulseServer {
public:
    using TObserver = std::function<void(unsigned changes)>;

    // Connects and reads the default output; none when no server answers.
    static std::unique_ptr<TPulseServer> Connect();
    ~TPulseServer();
    TPulseServer(const TPulseServer&) = delete;
    TPulseServer& operator=(const TPulseServer&) = delete;

    // Handles what the server has sent meanwhile (a change, its loss)
    // without waiting for anything.
    void Pump();
    // The default output as last reported; none while the server is gone
    // or has no output.
    const TSinkState* Sink() const { return FSink ? &*FSink : nullptr; }

    // Both answer once the server has applied the value. A value the sink
    // already holds is not sent.
    MMRESULT SetVolume(const std::vector<std::uint32_t>& volume);
    MMRESULT SetMute(bool muted);

    // Observers are told of changes from inside any call, a mixer call
    // included: they record and act later. Answers a key for RemoveObserver.
    int AddObserver(TObserver observer);
    void RemoveObserver(int key);

    // For the callbacks of the library.
    struct TCallbacks;

private:
    enum class TState { Connecting, Ready, Lost };

    TPulseServer();
    bool StartContext();
    void DropContext();
    void OnContextState();
    void OnReady();
    void OnLost();
    void OnSocketAppeared();
    void OnDefaultName(const std::string& name);
    void FetchDefault(const std::string& name);
    void FetchSink();
    void TakeSink(const TSinkState* sink);
    void Notify(unsigned changes);
    void StartFetch();
    // A read runs or waits for its frame: the last one may be stale.
    bool ReadPending() const { return FFetching || FFetchFrame.Waiting(); }
    // Waits for the answer to a write already sent; `answered` is set by its callback.
    MMRESULT AwaitWrite(pa_operation* operation, std::optional<bool>& answered);

    TPulseMainloop FLoop;
    pa_context* FContext = nullptr;
    TState FState = TState::Connecting;
    std::optional<TSinkState> FSink;
    std::string FDefaultName;
    std::string FServedName; // the sink served last, kept while the server is away
    bool FDefaultNameKnown = false;
    // One read of the sink at a time; events meanwhile ask for another.
    bool FFetching = false;
    bool FFetchAgain = false;
    // And at most one a display frame: a burst of changes is read once
    // more at the frame's end, not once per change.
    eventloop::TFrameLimiter FFetchFrame{[this] { StartFetch(); }};
    std::uint64_t FWrites = 0;       // writes sent so far
    std::uint64_t FFetchedAfter = 0; // writes sent before the running read
    bool FFetchingDefault = false;
    std::map<int, TObserver> FObservers;
    int FNextObserver = 1;
    std::string FSocketPath; // empty when the server is not a local socket
    TSocketWatch FSocketWatch;
    eventloop::TPostedCall FRetry;
    std::chrono::milliseconds FRetryDelay{};
    int FRetriesLeft = 0;
    bool FServing = false;        // connected once: a loss is waited out
    bool FRetriedPresent = false; // the socket file was tried since the loss
};

} // namespace mm::pulse
