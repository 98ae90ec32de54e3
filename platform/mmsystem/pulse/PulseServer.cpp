#include "PulseServer.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/operation.h>
#include <pulse/subscribe.h>

#include <cstdlib>
#include <filesystem>

namespace mm::pulse {
namespace {

// The header's opaque context as libpulse's own type.
pa_context* Native(TPulseContext* context) {
    return reinterpret_cast<pa_context*>(context);
}

constexpr const char* ClientName = "korvane";
// The server resolves this name to its default output.
constexpr const char* DefaultSinkAlias = "@DEFAULT_SINK@";

// The library's requests answer an operation, or none when the context
// cannot take them (it is failing; its state callback says so).
void Forget(pa_operation* operation) {
    if (operation) pa_operation_unref(operation);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where the server listens, as libpulse finds it: PULSE_SERVER (its first
// entry), else the runtime folder. Empty for a server over the network.
std::string SocketPath() {
    const std::string list = Environment("PULSE_SERVER");
    const std::size_t start = list.find_first_not_of(" \t\n");
    std::string server = start == std::string::npos
                             ? ""
                             : list.substr(start, list.find_first_of(" \t\n", start) - start);
    if (!server.empty()) {
        if (server.front() == '{') server.erase(0, server.find('}') + 1); // a machine id
        if (server.starts_with("unix:")) return server.substr(5);
        return server.starts_with("/") ? server : "";
    }
    if (const std::string runtime = Environment("PULSE_RUNTIME_PATH"); !runtime.empty())
        return runtime + "/native";
    if (const std::string runtime = Environment("XDG_RUNTIME_DIR"); !runtime.empty())
        return runtime + "/pulse/native";
    return "";
}

} // namespace

MMRESULT ResultOfPulseError(int error) {
    switch (error) {
    case PA_OK:
        return MMSYSERR_NOERROR;
    case PA_ERR_NOENTITY:
    case PA_ERR_CONNECTIONREFUSED:
    case PA_ERR_CONNECTIONTERMINATED:
    case PA_ERR_KILLED:
        return MMSYSERR_NODRIVER;
    case PA_ERR_INVALID:
        return MMSYSERR_INVALPARAM;
    case PA_ERR_ACCESS:
        return MMSYSERR_NOTENABLED;
    case PA_ERR_NOTSUPPORTED:
    case PA_ERR_NOTIMPLEMENTED:
        return MMSYSERR_NOTSUPPORTED;
    case PA_ERR_BUSY:
        return MMSYSERR_ALLOCATED;
    default:
        return MMSYSERR_ERROR;
    }
}

namespace {

TSinkState StateOf(const pa_sink_info& info) {
    TSinkState state;
    state.Index = info.index;
    state.Name = info.name ? info.name : "";
    state.Description = info.description ? info.description : state.Name;
    state.Volume.assign(info.volume.values, info.volume.values + info.volume.channels);
    state.Muted = info.mute != 0;
    return state;
}

} // namespace

struct TPulseServer::TCallbacks {
    static TPulseServer& Of(void* userdata) { return *static_cast<TPulseServer*>(userdata); }

    static void State(pa_context*, void* userdata) { Of(userdata).OnContextState(); }

    static void Event(pa_context*, pa_subscription_event_type_t type, std::uint32_t index,
                      void* userdata) {
        TPulseServer& server = Of(userdata);
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER)
            Forget(pa_context_get_server_info(Native(server.FContext), ServerInfo, &server));
        else if (facility == PA_SUBSCRIPTION_EVENT_SINK)
            server.OnSinkEvent(kind, index);
    }

    static void ServerInfo(pa_context*, const pa_server_info* info, void* userdata) {
        if (info)
            Of(userdata).OnDefaultName(info->default_sink_name ? info->default_sink_name : "");
    }

    // The default output, after connecting or when another became the default.
    static void DefaultSink(pa_context*, const pa_sink_info* info, int last, void* userdata) {
        TPulseServer& server = Of(userdata);
        if (info) {
            const TSinkState state = StateOf(*info);
            server.TakeSink(&state);
        } else if (last) {
            // No such sink: the server has no output, it just went, or the
            // server does not know it yet.
            if (last < 0) server.TakeSink(nullptr);
            server.OnDefaultAnswered();
        }
    }

    static void ChangedSink(pa_context*, const pa_sink_info* info, int last, void* userdata) {
        TPulseServer& server = Of(userdata);
        if (info) {
            // A write sent after this read makes its answer stale; the
            // write's own event asks again if it changed anything. While a
            // write is on its way the sink is read again once it is answered.
            if (server.FFetchedAfter != server.FWrites || server.Writing() || !server.FSink ||
                info->index != server.FSink->Index)
                return;
            const TSinkState state = StateOf(*info);
            unsigned changes = server.FReportRead ? VolumeChanged | MuteChanged : 0;
            server.FReportRead = false;
            if (state.Volume != server.FSink->Volume) changes |= VolumeChanged;
            if (state.Muted != server.FSink->Muted) changes |= MuteChanged;
            server.FSink = state;
            server.Notify(changes);
            return;
        }
        if (!last) return;
        server.FFetching = false;
        if (server.FFetchAgain) {
            server.FFetchAgain = false;
            server.FetchSink();
        }
    }
};

TPulseServer::TPulseServer()
    : FVolumeWrite(this, false), FMuteWrite(this, true), FSocketPath(SocketPath()),
      FSocketWatch([this] { OnSocketAppeared(); }), FRetry([this] { OnRetry(); }),
      FRetryDelay(FirstRetry) {}

TPulseServer::~TPulseServer() {
    DropContext();
}

std::unique_ptr<TPulseServer> TPulseServer::Connect() {
    std::unique_ptr<TPulseServer> server(new TPulseServer);
    if (!server->StartContext()) return nullptr;
    TPulseServer& connecting = *server;
    connecting.FLoop.RunUntil([&connecting] { return connecting.FState != TState::Connecting; },
                              ConnectTimeout);
    if (connecting.FState != TState::Ready) return nullptr;
    connecting.FServing = true;
    return server;
}

bool TPulseServer::StartContext() {
    DropContext();
    FState = TState::Connecting;
    FContext = reinterpret_cast<TPulseContext*>(
        pa_context_new(reinterpret_cast<pa_mainloop_api*>(FLoop.Api()), ClientName));
    if (!FContext) {
        FState = TState::Lost;
        return false;
    }
    pa_context_set_state_callback(Native(FContext), TCallbacks::State, this);
    pa_context_set_subscribe_callback(Native(FContext), TCallbacks::Event, this);
    // Never starts a server of its own: without one the ALSA back end serves.
    if (pa_context_connect(Native(FContext), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        OnLost();
        return false;
    }
    return true;
}

void TPulseServer::DropContext() {
    if (!FContext) return;
    DropWrites();
    pa_context_set_state_callback(Native(FContext), nullptr, nullptr);
    pa_context_set_subscribe_callback(Native(FContext), nullptr, nullptr);
    pa_context_disconnect(Native(FContext));
    pa_context_unref(Native(FContext));
    FContext = nullptr;
}

void TPulseServer::OnContextState() {
    switch (pa_context_get_state(Native(FContext))) {
    case PA_CONTEXT_READY:
        OnReady();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        OnLost();
        break;
    default:
        break;
    }
}

void TPulseServer::OnReady() {
    FSocketWatch.Stop();
    // The back-off goes on until the default is found too.
    FRetry.Cancel();
    FRetryPending = false;
    FFetching = FFetchAgain = FReportRead = false;
    FFetchingDefault = FDefaultAgain = false;
    FFetchFrame.Cancel();
    FDefaultNameKnown = false;
    const auto mask = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK |
                                                          PA_SUBSCRIPTION_MASK_SERVER);
    Forget(pa_context_subscribe(Native(FContext), mask, nullptr, nullptr));
    // Both in one trip: the server's default and the sink it names.
    Forget(pa_context_get_server_info(Native(FContext), TCallbacks::ServerInfo, this));
    RequestDefault();
}

void TPulseServer::OnLost() {
    FState = TState::Lost;
    FSink.reset();
    FFetching = FFetchAgain = FFetchingDefault = FDefaultAgain = false;
    FFetchFrame.Cancel();
    DropContext();
    Notify(SinkGone);
    if (!FServing) return; // start-up without a server: nothing to wait for
    // Watched before the next try, so that no arrival falls between the two.
    if (!FSocketPath.empty()) FSocketWatch.Watch(FSocketPath);
    ScheduleRetry();
}

void TPulseServer::ScheduleRetry() {
    if (FRetryPending) return;
    FRetryPending = true;
    FRetry.RequestAfter(FRetryDelay);
    FRetryDelay = std::min(FRetryDelay * 2, LongestRetry);
}

void TPulseServer::OnRetry() {
    FRetryPending = false;
    // Connected without a default, a new connection is a new client to the
    // server: pipewire-pulse can miss the default for a client that
    // connected while its session manager was starting, for good.
    if (FState == TState::Lost || (FState == TState::Ready && !FSink)) StartContext();
}

void TPulseServer::OnSocketAppeared() {
    if (FState != TState::Lost) return;
    // A socket can exist a moment before the server accepts on it: the
    // back-off starts again from its first step after this try.
    FRetryDelay = FirstRetry;
    FRetryPending = true;
    FRetry.Request();
}

void TPulseServer::OnDefaultName(const std::string& name) {
    // pipewire-pulse names the alias itself while it has no default.
    FDefaultNameKnown = !name.empty() && name != DefaultSinkAlias;
    FDefaultName = FDefaultNameKnown ? name : std::string();
    if (FState == TState::Lost) return;
    if (!FSink || (FDefaultNameKnown && FSink->Name != name)) RequestDefault();
}

void TPulseServer::RequestDefault() {
    if (FFetchingDefault) {
        FDefaultAgain = true;
        return;
    }
    FFetchingDefault = true;
    // By the name the server last gave, so that a read matches it.
    const std::string name = FDefaultNameKnown ? FDefaultName : DefaultSinkAlias;
    Forget(pa_context_get_sink_info_by_name(Native(FContext), name.c_str(), TCallbacks::DefaultSink,
                                            this));
}

void TPulseServer::OnDefaultAnswered() {
    FFetchingDefault = false;
    const bool again = FDefaultAgain;
    FDefaultAgain = false;
    // Asked again for nothing when the answer brought the default.
    const bool served = FSink && (!FDefaultNameKnown || FSink->Name == FDefaultName);
    if (again && !served && FState != TState::Lost) RequestDefault();
}

void TPulseServer::OnSinkEvent(unsigned kind, std::uint32_t index) {
    if (!FSink) {
        // Without a sink every sink event may be the default's arrival:
        // the server's default, and the sink it names, are asked again.
        if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) return;
        Forget(pa_context_get_server_info(Native(FContext), TCallbacks::ServerInfo, this));
        RequestDefault();
        return;
    }
    if (index != FSink->Index) return;
    // A new default output follows from the server's own event.
    if (kind == PA_SUBSCRIPTION_EVENT_REMOVE)
        FSink.reset();
    else
        FetchSink();
}

void TPulseServer::HoldFetches(bool held) {
    FFetchHolds += held ? 1 : -1;
    if (FFetchHolds > 0 || !FFetchHeldBack) return;
    FFetchHeldBack = false;
    FetchSink();
}

void TPulseServer::FetchSink() {
    // The sink went while a read was on its way: the new default follows.
    if (!FSink) return;
    if (FFetchHolds > 0) {
        FFetchHeldBack = true;
        return;
    }
    if (FFetching) {
        FFetchAgain = true;
        return;
    }
    FFetchFrame.Request();
}

void TPulseServer::StartFetch() {
    if (!FSink || FFetching || FState != TState::Ready) return;
    FFetching = true;
    FFetchedAfter = FWrites;
    Forget(pa_context_get_sink_info_by_index(Native(FContext), FSink->Index,
                                             TCallbacks::ChangedSink, this));
}

void TPulseServer::TakeSink(const TSinkState* sink) {
    // The one held, read again: only what changed is news, and nothing while
    // a write is on its way (the sink is read again once it is answered).
    if (sink && FSink && sink->Index == FSink->Index && sink->Name == FSink->Name) {
        if (Writing()) return;
        unsigned changes = 0;
        if (sink->Volume != FSink->Volume) changes |= VolumeChanged;
        if (sink->Muted != FSink->Muted) changes |= MuteChanged;
        FSink = *sink;
        Notify(changes);
        return;
    }
    if (sink)
        FSink = *sink;
    else
        FSink.reset();
    if (FState == TState::Connecting) FState = TState::Ready;
    if (sink) {
        FRetry.Cancel();
        FRetryPending = false;
        FRetryDelay = FirstRetry;
    } else if (FServing) {
        ScheduleRetry();
    }
    // The default may have moved on while this one was read.
    if (sink && FDefaultNameKnown && sink->Name != FDefaultName) {
        RequestDefault();
        return;
    }
    // The first sink, and the same one back after the server returned,
    // are no change of output.
    unsigned changes = VolumeChanged | MuteChanged | SinkReplaced;
    if (sink) {
        if (!FServedName.empty() && sink->Name != FServedName) changes |= OutputChanged;
        FServedName = sink->Name;
    }
    Notify(changes);
}

void TPulseServer::Notify(unsigned changes) {
    if (changes == 0) return;
    // A copy: an observer may go while it is told.
    const auto observers = FObservers;
    for (const auto& [key, observer] : observers)
        observer(changes);
}

void TPulseServer::Pump() {
    if (FContext) FLoop.Pump();
}

int TPulseServer::AddObserver(TObserver observer) {
    FObservers.emplace(FNextObserver, std::move(observer));
    return FNextObserver++;
}

void TPulseServer::RemoveObserver(int key) {
    FObservers.erase(key);
}

} // namespace mm::pulse
