/*
 * Reads the limits of the volume, treble and bass controls and derives a step for each, querying
 * the mixer anew on every call.
 */
#include "MixerRanges.h"

#include "KnobMapping.h"

namespace window {

using namespace cmpMidiMixer;

namespace {

struct TBounds {
    std::uint16_t Min = 0, Max = 0;
};

TBounds BoundsOf(const TMidiMixer& mixer, TMixerControlType control) {
    // A missing control yields 0 and 0, and StepOf is still called with that pair.
    if (!mixer.HasControl(control)) return {};
    // The casts keep the low 16 bits, so a limit of 65535 survives while 65536 would become 0.
    return {static_cast<std::uint16_t>(mixer.GetMinimum(control)),
            static_cast<std::uint16_t>(mixer.GetMaximum(control))};
}

} // namespace

TControlRanges ControlRangesOf(const TMidiMixer& mixer) {
    TControlRanges ranges;
    const TBounds volume = BoundsOf(mixer, mcMasterVolume);
    ranges.VolumeMin = volume.Min;
    ranges.VolumeMax = volume.Max;
    ranges.VolumeStep = StepOf(volume.Min, volume.Max, VolumeStepCount);
    const TBounds treble = BoundsOf(mixer, mcTreble);
    ranges.TrebleMin = treble.Min;
    ranges.TrebleMax = treble.Max;
    ranges.TrebleStep = StepOf(treble.Min, treble.Max, ToneStepCount);
    const TBounds bass = BoundsOf(mixer, mcBass);
    ranges.BassMin = bass.Min;
    ranges.BassMax = bass.Max;
    ranges.BassStep = StepOf(bass.Min, bass.Max, ToneStepCount);
    return ranges;
}

} // namespace window
