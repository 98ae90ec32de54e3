/*
 * Joins a simulated card, its mixer, the controller, a skin and a display into one rig, and
 * compares pictures pixel by pixel. A test's change goes to the device as if from another program,
 * then the controller works out its state again, and the display reads that same state. What the
 * display asks of its window is only logged. The controller has to be loaded and opened before the
 * display is built on its state.
 */
#include "DisplayFixture.h"

#include "platform/gfx/Blit.h"
#include "window/IndicatorText.h"

#include <algorithm>

namespace skintest {
namespace {

// Hands back the controller it was given, so that loading and opening can happen inside a member
// initialiser.
TMixerController& Opened(TMixerController& controller) {
    controller.Load();
    controller.Open();
    return controller;
}

// The callbacks keep a reference to the log, so it must outlive the display. The last callback is
// left empty.
TDisplayHost LoggingHost(THostLog& log) {
    return {[&log] { ++log.Repaints; },
            [&log](const gfx::TRect& rect) { log.RepaintedRects.push_back(rect); },
            [&log](bool muted) { log.TrayIcons.push_back(muted); },
            [&log] { ++log.IndicatorChanges; },
            {}};
}

} // namespace

mm::TSimDeviceSpec CardWithout(std::initializer_list<std::uint32_t> controlTypes) {
    return mm::SimulatedSoundCardWithout(controlTypes);
}

// The part starts at 0,0 whatever its place in the picture, so cuts from different places compare
// equal when their pixels do.
gfx::TBitmap Crop(const gfx::TBitmap& picture, const gfx::TRect& rect) {
    gfx::TBitmap part(rect.Width(), rect.Height());
    gfx::CopyRect(part, {0, 0}, picture, rect);
    return part;
}

gfx::TRect DifferingArea(const gfx::TBitmap& a, const gfx::TBitmap& b) {
    // Starts inside out, so the first differing pixel sets all four sides. In a 10 by 10 picture a
    // lone difference at 3,4 gives 3,4 to 4,5, right and bottom being exclusive.
    gfx::TRect area{a.Width(), a.Height(), 0, 0};
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                area = {std::min(area.Left, x), std::min(area.Top, y), std::max(area.Right, x + 1),
                        std::max(area.Bottom, y + 1)};
    // Without a difference the area is still inside out. Returning the zero rectangle lets callers
    // compare it with an empty one.
    return area.IsEmpty() ? gfx::TRect{} : area;
}

::testing::AssertionResult IndicatorShows(const gfx::TBitmap& buffer, const gfx::TBitmap& font,
                                          std::string_view expected) {
    // Goes through all cells, not just the expected text, so characters left over from a longer
    // text are caught. Anything expected beyond the last cell is not compared.
    for (int k = 0; k < IndicatorCells; ++k) {
        const char character =
            k < static_cast<int>(expected.size()) ? expected[static_cast<std::size_t>(k)] : ' ';
        const gfx::TRect glyph = GlyphCell(character);
        const gfx::TRect cell =
            gfx::Bounds(IndicatorTextPos.X + k * IndicatorCellWidth, IndicatorTextPos.Y,
                        IndicatorCellWidth, CharsetCellHeight);
        const gfx::TRect fontCell =
            gfx::Bounds(glyph.Left, glyph.Top, IndicatorCellWidth, CharsetCellHeight);
        if (!(Crop(buffer, cell) == Crop(font, fontCell)))
            return ::testing::AssertionFailure()
                   << "cell " << k + 1 << " does not show '" << character << "'";
    }
    return ::testing::AssertionSuccess();
}

// Setting Ranges opens the controller, and as a member declared before the skin and display it
// does so before they are built. Moving it would hand the display a state not yet opened.
TDisplayRig::TDisplayRig(mm::TSimDeviceSpec card, TSkinOptions skinOptions,
                         TDisplayOptions displayOptions)
    : System({std::move(card)}), Mixer(System),
      Controller(Mixer, [this](const TStateChange& change) { Display.StateChanged(change); }),
      Ranges(Opened(Controller).State().Ranges), Skin(skinOptions),
      Display(Skin, Controller.State(), LoggingHost(Host), displayOptions),
      FDisplayOptions(displayOptions) {
    Skin.BuildSkin();
    Display.SetIdleText("Korvane");
}

TDisplayRig::TDisplayRig(std::vector<mm::TSimDeviceSpec> cards)
    : System(std::move(cards)), Mixer(System),
      Controller(Mixer, [this](const TStateChange& change) { Display.StateChanged(change); }),
      Ranges(Opened(Controller).State().Ranges),
      Display(Skin, Controller.State(), LoggingHost(Host), {}) {
    Skin.BuildSkin();
    Display.SetIdleText("Korvane");
}

void TDisplayRig::MoveKnobsToMixer() {
    // The knobs are drawn from the controller's state, so it must be brought up to date first.
    Controller.ComputeDisplayState();
    Display.DrawTrebleKnob(true, true, true, false);
    Display.DrawBassKnob(true, true, true, false);
    Display.DrawVolumeKnob(true, true, true, false);
}

void TDisplayRig::PassFrame() {
    // The cast drops fractions of a millisecond. A frame of 16.7 ms would become 16, and the added
    // 2 make sure the loop runs past its end.
    Loop.RunFor(std::chrono::duration_cast<std::chrono::milliseconds>(eventloop::DisplayFrame()) +
                std::chrono::milliseconds(2));
}

gfx::TBitmap TDisplayRig::FreshComposition() {
    TSkin skin(Skin.Options);
    // The scheme must be in place before the skin is built, because the pictures are made from its
    // colours.
    skin.SetScheme(Skin.Scheme());
    skin.BuildSkin();
    TDisplay display(skin, Controller.State(), {}, FDisplayOptions);
    display.ComposeDisplay();
    return display.Buffer();
}

void TDisplayRig::Change(std::uint32_t controlType, std::vector<std::uint32_t> values) {
    const std::uint32_t id =
        System.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, controlType);
    // Leaves only this function, before anything is changed; the calling test goes on with the
    // failure recorded.
    ASSERT_NE(id, 0u) << "the card has no control of type " << controlType;
    System.ChangeByOtherProgram(0, id, std::move(values));
    // The state follows the device; what the window draws of it is the test's.
    Controller.ComputeDisplayState();
}

void TDisplayRig::SetVolume(std::uint32_t left, std::uint32_t right) {
    Change(mm::MIXERCONTROL_CONTROLTYPE_VOLUME, {left, right});
}

void TDisplayRig::SetTone(TMixerControlType control, std::uint32_t value) {
    Change(control == mcTreble ? mm::MIXERCONTROL_CONTROLTYPE_TREBLE
                               : mm::MIXERCONTROL_CONTROLTYPE_BASS,
           {value});
}

void TDisplayRig::SetMuted(bool muted) {
    Change(mm::MIXERCONTROL_CONTROLTYPE_MUTE, {muted ? 1u : 0u});
}

} // namespace skintest
