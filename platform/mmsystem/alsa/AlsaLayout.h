#pragma once
// How the elements of an ALSA control device appear as mixer lines and
// controls: the speakers destination from the first master-like element
// with a playback volume, and one source line for each well-known playback
// element that the card has (the synthesizer among them).
//
// Identifiers follow from a line's role and a control's kind, never from
// the device, so they are never 0 and stay the same when the device is
// reopened (a sound server restarted, a card plugged in again).

#include "AlsaCtl.h"
#include "platform/mmsystem/MixerTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace mm::alsa {

struct TControlBinding {
    TMixerControl Record;
    std::uint32_t LineID = 0;
    std::uint32_t LineChannels = 0;
    std::string Element;
    TElementInfo Info;
    // A playback switch is on while there is sound, so muted is its opposite.
    bool Inverted = false;

    // The presented range is 0..Top().
    std::uint32_t Top() const { return Record.Maximum; }
};

struct TLayout {
    std::vector<TMixerLine> Destinations; // the speakers, when the card has them
    std::vector<TMixerLine> Sources;      // the sources of the speakers
    std::vector<TControlBinding> Controls;

    const TMixerLine* FindLine(std::uint32_t lineId) const;
    const TControlBinding* FindControl(std::uint32_t controlId) const;
    const TControlBinding* FindControl(std::uint32_t lineId, std::uint32_t controlType) const;
};

// Answers like TAlsaCtl::Info: -ENOENT for an element the device lacks.
using TElementLookup = std::function<int(const std::string& element, TElementInfo& info)>;

// 0, or the first error of `lookup` that is not -ENOENT.
int BuildLayout(const TElementLookup& lookup, TLayout& layout);

} // namespace mm::alsa
