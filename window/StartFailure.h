#pragma once
// A start that cannot go on: no sound card to control.

#include "platform/vcl/Application.h"

namespace window {

// How a start without a sound card ends, so that scripts can tell.
constexpr int NoSoundCardExitCode = 1;

// Says "Sound card not found" in the box and on standard error (a program
// started from a terminal or a script leaves a trace there), and ends the
// application with NoSoundCardExitCode.
void EndForNoSoundCard(vcl::TApplication& application, const char* programName);

} // namespace window
