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
// A server that answers late is not failing: a write waits one frame for
// its answer and is otherwise left on its way. At most one write of the
// volume and one of the mute are on their way at a time; a newer value
// given meanwhile replaces the one waiting and is sent once the server has
// answered; then the sink is read afresh. Reads answer the newest value
// given until the server says otherwise.
//
// When the server goes away the sink is gone and writes answer
// MMSYSERR_NODRIVER. Its socket file is watched, and while it is gone the
// connection is tried again on a back-off too, for a server whose socket
// never went away (pipewire-pulse while pipewire restarts). Once it is
// back the observers learn that the sink was replaced. A change of the
// default output replaces it the same way. While no sink is held, every
// sink or server event asks for the default again (a server that has just
// started may not know its default for a moment), and the connection is
// opened anew on the same back-off.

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

namespace mm::pulse {

// libpulse's context and operations, opaque here so that its types stay in
// the sources, which convert them with Native().
struct TPulseContext;
struct TPulseOperation;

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

// How long start-up waits for a server; a write waits at most a frame.
constexpr std::chrono::milliseconds ConnectTimeout{1000};
constexpr std::chrono::milliseconds AnswerWait{15};
// The connection is tried again after these, doubling, while it is gone.
constexpr std::chrono::milliseconds FirstRetry{100};
constexpr std::chrono::milliseconds LongestRetry{5000};

// The mixer interface's result for an error code of the library.
MMRESULT ResultOfPulseError(int error);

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
    // While any holder holds them, the sink's change events are not read
    // (a drag writes every frame and follows none of them); once the last
    // lets go, the sink is read once if any came.
    void HoldFetches(bool held);

    // Observers are told of changes from inside any call, a mixer call
    // included: they record and act later. Answers a key for RemoveObserver.
    int AddObserver(TObserver observer);
    void RemoveObserver(int key);

    // For the callbacks of the library.
    struct TCallbacks;
    struct TWriteCallbacks;

private:
    enum class TState { Connecting, Ready, Lost };

    // A write of one kind: the one on its way, and the newest value given
    // since, to be sent once it is answered.
    struct TWrite {
        TWrite(TPulseServer* server, bool mute) : Server(server), Mute(mute) {}
        TPulseServer* const Server;
        const bool Mute; // the sink's mute ({0} or {1}), else its volume per channel
        TPulseOperation* Operation = nullptr;
        std::vector<std::uint32_t> Sent;
        std::optional<std::vector<std::uint32_t>> Next;
        std::optional<bool> Answered;
        bool Late = false; // its caller has returned
    };

    TPulseServer();
    bool StartContext();
    void DropContext();
    void OnContextState();
    void OnReady();
    void OnLost();
    void OnSocketAppeared();
    void ScheduleRetry();
    void OnRetry();
    void OnDefaultName(const std::string& name);
    void RequestDefault();
    void OnDefaultAnswered();
    void OnSinkEvent(unsigned kind, std::uint32_t index);
    void FetchSink();
    void TakeSink(const TSinkState* sink);
    void Notify(unsigned changes);
    void StartFetch();
    // A read runs or waits for its frame: the last one may be stale.
    bool ReadPending() const { return FFetching || FFetchFrame.Waiting(); }
    MMRESULT Write(TWrite& write, std::vector<std::uint32_t> value);
    TPulseOperation* Send(TWrite& write);
    void Finish(TWrite& write);
    void Hold(const TWrite& write, const std::vector<std::uint32_t>& value);
    void OnLateAnswer(TWrite& write);
    bool Writing() const { return FVolumeWrite.Operation || FMuteWrite.Operation; }
    void DropWrites();

    TPulseMainloop FLoop;
    TPulseContext* FContext = nullptr;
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
    int FFetchHolds = 0;
    bool FFetchHeldBack = false;
    std::uint64_t FWrites = 0;       // writes sent so far
    std::uint64_t FFetchedAfter = 0; // writes sent before the running read
    // A read sent after a refused write reports every control, whatever it finds.
    bool FReportRead = false;
    bool FFetchingDefault = false;
    bool FDefaultAgain = false; // asked for again while a request was on its way
    TWrite FVolumeWrite;
    TWrite FMuteWrite;
    std::map<int, TObserver> FObservers;
    int FNextObserver = 1;
    std::string FSocketPath; // empty when the server is not a local socket
    TSocketWatch FSocketWatch;
    eventloop::TPostedCall FRetry;
    std::chrono::milliseconds FRetryDelay{};
    bool FRetryPending = false;
    bool FServing = false; // connected once: a loss is waited out
};

} // namespace mm::pulse
