#pragma once
// A skin and a display on a simulated sound card with the usual range
// 0..65535, with what the display asked of its window counted.

#include "platform/eventloop/EventLoop.h"
#include "platform/mmsystem/SimulatedMixer.h"
#include "window/Display.h"
#include "window/MixerController.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {
inline void PrintTo(const TRect& rect, std::ostream* out) {
    *out << "(" << rect.Left << "," << rect.Top << ")-(" << rect.Right << "," << rect.Bottom << ")";
}
} // namespace gfx

namespace skintest {

using namespace window;
using namespace cmpMidiMixer;

constexpr std::uint32_t FullScale = 65535;

// The simulated card without the controls of the given types.
mm::TSimDeviceSpec CardWithout(std::initializer_list<std::uint32_t> controlTypes);

// A part of a picture as a picture of its own.
gfx::TBitmap Crop(const gfx::TBitmap& picture, const gfx::TRect& rect);

// The smallest rectangle holding every pixel in which two pictures of one
// size differ; empty when they are equal.
gfx::TRect DifferingArea(const gfx::TBitmap& a, const gfx::TBitmap& b);

// Whether the indicator's 13 cells in `buffer` show `expected` (blanks
// after its end) in the glyphs of `font`.
::testing::AssertionResult IndicatorShows(const gfx::TBitmap& buffer, const gfx::TBitmap& font,
                                          std::string_view expected);

struct THostLog {
    int Repaints = 0;
    std::vector<gfx::TRect> RepaintedRects;
    std::vector<bool> TrayIcons; // muted or not, in the order asked
    int IndicatorChanges = 0;
};

// A display on its own simulated card, for tests that need two; the
// controller owns the state the display draws, and what it announces
// reaches the display as in the window.
struct TDisplayRig {
    explicit TDisplayRig(mm::TSimDeviceSpec card = mm::SimulatedSoundCard(),
                         TSkinOptions skinOptions = {}, TDisplayOptions displayOptions = {});
    // More cards, the first opened; the others are opened by their names.
    explicit TDisplayRig(std::vector<mm::TSimDeviceSpec> cards);

    // "Another program" changes the device; the mixer and the state follow
    // at once.
    void SetVolume(std::uint32_t left, std::uint32_t right);
    void SetTone(TMixerControlType control, std::uint32_t value);
    void SetMuted(bool muted);
    // Reads the mixer again and moves the three knobs, as after a change.
    void MoveKnobsToMixer();

    // The buffer a display built afresh from the current scheme and mixer
    // shows after its full composition.
    gfx::TBitmap FreshComposition();

    const TMixerState& State() const { return Controller.State(); }

    // Lets a display frame pass on the event loop, so that what the display
    // copies to its window once the event is handled has been copied.
    void PassFrame();

    // The display's copies to the window wait for the loop.
    eventloop::TEventLoop Loop;
    mm::TSimulatedMixerSystem System;
    TMidiMixer Mixer;
    TMixerController Controller;
    const TControlRanges& Ranges;
    TSkin Skin;
    THostLog Host;
    TDisplay Display;

private:
    void Change(std::uint32_t controlType, std::vector<std::uint32_t> values);
    const TDisplayOptions FDisplayOptions;
};

class DisplayFixture : public ::testing::Test, public TDisplayRig {
protected:
    using TDisplayRig::TDisplayRig;
};

} // namespace skintest
