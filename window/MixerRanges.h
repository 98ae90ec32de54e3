#pragma once
// The control ranges as start-up takes them from the mixer: the bounds of
// the master volume, treble and bass controls as unsigned 16-bit values,
// and their steps; 0 for a missing control.

#include "ControlRanges.h"
#include "mixer/cmpMidiMixer.h"

namespace window {

TControlRanges ControlRangesOf(const cmpMidiMixer::TMidiMixer& mixer);

} // namespace window
