// Writes to the sink that do not wait for a server that answers late.

#include "PulseServer.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/operation.h>

#include <algorithm>

namespace mm::pulse {
namespace {

// The header's opaque handles as libpulse's own types.
pa_context* Native(TPulseContext* context) {
    return reinterpret_cast<pa_context*>(context);
}
pa_operation* Native(TPulseOperation* operation) {
    return reinterpret_cast<pa_operation*>(operation);
}

TPulseOperation* Opaque(pa_operation* operation) {
    return reinterpret_cast<TPulseOperation*>(operation);
}

} // namespace

struct TPulseServer::TWriteCallbacks {
    static void Written(pa_context*, int success, void* userdata) {
        TWrite& write = *static_cast<TWrite*>(userdata);
        write.Answered = success != 0;
        // A write answered within its wait is finished by its caller.
        if (write.Late) write.Server->OnLateAnswer(write);
    }
};

MMRESULT TPulseServer::SetVolume(const std::vector<std::uint32_t>& volume) {
    return Write(FVolumeWrite, volume);
}

MMRESULT TPulseServer::SetMute(bool muted) {
    return Write(FMuteWrite, {muted ? 1u : 0u});
}

MMRESULT TPulseServer::Write(TWrite& write, std::vector<std::uint32_t> value) {
    Pump();
    if (FState != TState::Ready || !FSink) return MMSYSERR_NODRIVER;
    // The newest value wins: it waits for the one on its way, replacing any
    // other that waited.
    if (write.Operation) {
        Hold(write, value);
        write.Next = std::move(value);
        return MMSYSERR_NOERROR;
    }
    // What the sink holds as far as the last read knows, with no read on the way.
    const bool held = write.Mute ? (value[0] != 0) == FSink->Muted : value == FSink->Volume;
    if (!ReadPending() && held) return MMSYSERR_NOERROR;
    write.Sent = std::move(value);
    write.Operation = Send(write);
    if (!write.Operation) return ResultOfPulseError(pa_context_errno(Native(FContext)));
    FLoop.RunUntil([&] { return write.Answered.has_value() || FState != TState::Ready; },
                   AnswerWait);
    // A lost connection dropped the write with it.
    if (FState != TState::Ready) return MMSYSERR_NODRIVER;
    if (!write.Answered) {
        // Slow is not failing: the answer is taken from the event loop.
        write.Late = true;
        Hold(write, write.Sent);
        return MMSYSERR_NOERROR;
    }
    const bool written = *write.Answered;
    Finish(write);
    if (!written) return ResultOfPulseError(pa_context_errno(Native(FContext)));
    Hold(write, write.Sent);
    return MMSYSERR_NOERROR;
}

TPulseOperation* TPulseServer::Send(TWrite& write) {
    write.Answered.reset();
    write.Late = false;
    pa_operation* operation = nullptr;
    if (write.Mute) {
        operation = pa_context_set_sink_mute_by_index(Native(FContext), FSink->Index, write.Sent[0],
                                                      TWriteCallbacks::Written, &write);
    } else {
        pa_cvolume levels{};
        levels.channels = static_cast<std::uint8_t>(write.Sent.size());
        std::copy(write.Sent.begin(), write.Sent.end(), levels.values);
        operation = pa_context_set_sink_volume_by_index(Native(FContext), FSink->Index, &levels,
                                                        TWriteCallbacks::Written, &write);
    }
    if (operation) ++FWrites;
    return Opaque(operation);
}

void TPulseServer::Finish(TWrite& write) {
    if (write.Operation) pa_operation_unref(Native(write.Operation));
    write.Operation = nullptr;
    write.Late = false;
}

void TPulseServer::Hold(const TWrite& write, const std::vector<std::uint32_t>& value) {
    if (!FSink) return;
    if (write.Mute)
        FSink->Muted = value[0] != 0;
    else
        FSink->Volume = value;
}

void TPulseServer::OnLateAnswer(TWrite& write) {
    const bool written = *write.Answered;
    Finish(write);
    // A refused write leaves the sink as the server holds it: the read
    // below reports it, whatever it finds.
    if (!written) FReportRead = true;
    if (write.Next && FState == TState::Ready && FSink) {
        std::vector<std::uint32_t> next = std::move(*write.Next);
        write.Next.reset();
        if (!written || next != write.Sent) {
            write.Sent = std::move(next);
            write.Operation = Send(write);
            if (write.Operation) {
                write.Late = true;
                return;
            }
        }
    }
    write.Next.reset();
    // The server answers again: what it holds now is read afresh.
    FetchSink();
}

void TPulseServer::DropWrites() {
    for (TWrite* write : {&FVolumeWrite, &FMuteWrite}) {
        if (write->Operation) pa_operation_cancel(Native(write->Operation));
        Finish(*write);
        write->Next.reset();
        write->Answered.reset();
    }
}

} // namespace mm::pulse
