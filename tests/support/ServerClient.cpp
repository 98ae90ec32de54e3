/*
 * Connects to the sound server as a client of its own and changes the default output's volume,
 * turning the library's callbacks into blocking calls. Nothing arrives unless the loop is run, so
 * both the constructor and SetDefaultVolume start a request and then call RunUntil to wait for its
 * result.
 */
#include "ServerClient.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

#include <stdexcept>

namespace support {

struct TServerClient::TConnection {
    pa_mainloop* Loop = pa_mainloop_new();
    pa_context* Context = nullptr;

    // Runs the loop until `done` answers true; false when the context failed.
    template <typename Done> bool RunUntil(const Done& done) {
        while (!done()) {
            if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(Context))) return false;
            if (pa_mainloop_iterate(Loop, 1, nullptr) < 0) return false;
        }
        return true;
    }
};

TServerClient::TServerClient() : FPa(std::make_unique<TConnection>()) {
    FPa->Context = pa_context_new(pa_mainloop_get_api(FPa->Loop), "korvane-bench");
    // The connect call only begins the connection; PA_CONTEXT_NOAUTOSPAWN makes a missing server a
    // failure instead of starting one.
    if (pa_context_connect(FPa->Context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        !FPa->RunUntil([this] { return pa_context_get_state(FPa->Context) == PA_CONTEXT_READY; }))
        throw std::runtime_error("no sound server to change");
}

TServerClient::~TServerClient() {
    pa_context_disconnect(FPa->Context);
    pa_context_unref(FPa->Context);
    pa_mainloop_free(FPa->Loop);
}

void TServerClient::SetDefaultVolume(std::uint32_t volume) {
    pa_cvolume levels;
    pa_cvolume_set(&levels, 2, volume);
    bool done = false;
    pa_operation* operation = pa_context_set_sink_volume_by_name(
        FPa->Context, "@DEFAULT_SINK@", &levels,
        [](pa_context*, int, void* userdata) { *static_cast<bool*>(userdata) = true; }, &done);
    if (!operation) throw std::runtime_error("the sound server refused the change");
    // The callback writes to `done` on this stack, so the wait must come before the return.
    FPa->RunUntil([&done] { return done; });
    pa_operation_unref(operation);
}

} // namespace support
