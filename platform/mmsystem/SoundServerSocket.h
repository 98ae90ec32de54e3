#pragma once
// Where the sound server listens, so that its return can be seen the
// moment its socket appears instead of on the next retry.

#include <optional>
#include <string>

namespace mm {

// The first "unix:PATH" of $PULSE_SERVER; otherwise "native" in
// $PULSE_RUNTIME_PATH, or in $XDG_RUNTIME_DIR/pulse (where PipeWire's
// server listens too). nullopt when the server is reached another way
// (tcp:, no runtime folder).
std::optional<std::string> SoundServerSocketPath();

} // namespace mm
