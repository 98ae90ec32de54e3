#pragma once
// The mixer component as both forms hold it: stored closed on mixer
// device 0, opened at start-up without a word when it cannot be, and closed
// when the window closes.

#include "ControlRanges.h"
#include "mixer/cmpMidiMixer.h"

namespace window {

// As the form stores it: not active, on mixer device 0 directly.
void LoadFormMixer(cmpMidiMixer::TMidiMixer& mixer);
// Opens it; a mixer that cannot be opened or set up leaves the ranges of
// what the component holds (0 where nothing is), silently.
TControlRanges OpenFormMixer(cmpMidiMixer::TMidiMixer& mixer);
// Closing is always allowed; a mixer that fails to close is let go.
void CloseFormMixer(cmpMidiMixer::TMidiMixer& mixer);

} // namespace window
