/*
 * Takes the mixer component through loading, opening and closing, and swallows what opening and
 * closing it throw.
 */
#include "FormMixer.h"

#include "MixerRanges.h"

namespace window {

void LoadFormMixer(cmpMidiMixer::TMidiMixer& mixer) {
    mixer.BeginLoading();
    mixer.SetActive(false);
    mixer.SetMidiDeviceID(cmpMidiMixer::MixerDeviceZero);
    mixer.Loaded();
}

TControlRanges OpenFormMixer(cmpMidiMixer::TMidiMixer& mixer) {
    try {
        mixer.SetActive(true);
    } catch (...) {
    }
    // Reached after a failed opening too, so the ranges are read either way.
    return ControlRangesOf(mixer);
}

void CloseFormMixer(cmpMidiMixer::TMidiMixer& mixer) {
    try {
        if (mixer.Active()) mixer.SetActive(false);
    } catch (...) {
    }
}

} // namespace window
