#pragma once
// Turns a request to end the program from outside (SIGTERM at logout,
// SIGINT, SIGHUP) into a call on the event loop, so the program ends the
// ordinary way and writes its settings.

#include <functional>

namespace vcl {

// Installs the handlers once; `onRequest` runs on the event loop.
void WatchTerminationSignals(std::function<void()> onRequest);

} // namespace vcl
