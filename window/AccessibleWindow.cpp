// The window's controls for assistive tools, read from the controller's
// state and acted on through the pointer handling.

#include "AccessibleWindow.h"

#include "KnobMapping.h"
#include "Layout.h"

#include <algorithm>
#include <cctype>

namespace window {
namespace {

using vcl::TAccessibleChange;
using vcl::TAccessibleElement;
using vcl::TAccessibleRole;

// Volume and balance both report this rectangle, since one knob on the dial sets the two of them.
constexpr TRect DialRect = gfx::Bounds(DialPos.X, DialPos.Y, DialSize, DialSize);

constexpr TRect CornerButton(TPoint pos) {
    return gfx::Bounds(pos.X, pos.Y, CornerButtonSize, CornerButtonSize);
}

// Halves are dropped: edges 10 and 21 give 15.
constexpr TPoint CentreOf(const TRect& rect) {
    return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

// Counts from 0, so Preset3 gives 2. This relies on the four presets following one another in the
// enumeration.
int PresetIndexOf(TAccessibleControl control) {
    return static_cast<int>(control) - static_cast<int>(TAccessibleControl::Preset1);
}

// What the indicator shows, read as text: upper case as its glyphs are.
std::string Caption(std::string_view text) {
    // Bytes from 0x80 up are left alone, so characters of several bytes in UTF-8 stay whole. The
    // cast to unsigned char is needed because toupper is undefined for negative values.
    std::string caption(text);
    for (char& character : caption)
        if (static_cast<unsigned char>(character) < 0x80)
            character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return caption;
}

TAccessibleElement Slider(const char* name, const TRect& place, bool enabled, int value,
                          int minimum, int maximum, int step) {
    TAccessibleElement element;
    element.Role = TAccessibleRole::Slider;
    element.Name = name;
    element.Place = place;
    element.Enabled = enabled;
    element.Value = value;
    element.Minimum = minimum;
    element.Maximum = maximum;
    element.Step = step;
    return element;
}

TAccessibleElement Button(std::string name, const TRect& place, bool enabled = true) {
    TAccessibleElement element;
    element.Role = TAccessibleRole::PushButton;
    element.Name = std::move(name);
    element.Place = place;
    element.Enabled = enabled;
    return element;
}

TAccessibleElement ToneSlider(const char* name, const TRect& track, bool enabled,
                              std::uint32_t value, const TControlRange& range) {
    return Slider(name, track, enabled, static_cast<int>(value), range.Min, range.Max, range.Step);
}

} // namespace

// The balance is the channels' difference as a share of the louder one, from -BalanceSpan (left
// alone) to BalanceSpan (right alone). Left 40000 and right 20000 give -20000 / 40000, which is
// half the span to the left.
int BalanceOf(TChannelPair volume) {
    const std::uint32_t louder = std::max(volume.Left, volume.Right);
    // Silence has no side, and the division below needs a louder channel above 0.
    if (louder == 0) return 0;
    // Signed and 64 bits wide: an unsigned difference would wrap around whenever the left channel
    // is the louder.
    const std::int64_t difference =
        static_cast<std::int64_t>(volume.Right) - static_cast<std::int64_t>(volume.Left);
    return static_cast<int>(difference * BalanceSpan / louder);
}

// The reverse of BalanceOf: the louder channel keeps its level and the other is lowered. A level
// of 40000 at half the span to the right gives left 20000 and right 40000. Both divisions drop the
// remainder, so going there and back can be off by a little.
TChannelPair ChannelsFor(std::uint32_t louder, int balance) {
    balance = std::clamp(balance, -BalanceSpan, BalanceSpan);
    // The product is taken in 64 bits so that a large level times the span can't overflow.
    const std::uint32_t quieter = static_cast<std::uint32_t>(
        std::uint64_t{louder} * static_cast<std::uint64_t>(BalanceSpan - std::abs(balance)) /
        BalanceSpan);
    return balance >= 0 ? TChannelPair{quieter, louder} : TChannelPair{louder, quieter};
}

TAccessibleWindow::TAccessibleWindow(vcl::TForm& form, TInteraction& interaction,
                                     const TMixerController& controller, const TDisplay& display,
                                     THitRegions regions)
    : FForm(form), FInteraction(interaction), FController(controller), FDisplay(display) {
    using enum TAccessibleControl;
    // A control's position in this list is the index the form uses for it. Controls the window
    // doesn't have are left out, so the same index can mean different controls in different
    // editions; IndexOf turns a control into its index.
    FControls = {Volume, Balance, Treble, Bass, Mute};
    if (regions.Normalize) FControls.push_back(Normalize);
    FControls.push_back(Minimize);
    if (regions.PresetRow)
        FControls.insert(FControls.end(), {Store, Preset1, Preset2, Preset3, Preset4});
    FControls.push_back(Indicator);
    // Starts from the present state, so the first StateChanged tells of muting only if it really
    // changed.
    FToldMuted = controller.State().Muted;
    FForm.SetAccessibleContent({
        [this] { return static_cast<int>(FControls.size()); },
        [this](int index) { return Element(index); },
        [this](int index, int value) { SetValue(index, value); },
        [this](int index) { Press(index); },
    });
}

// Describes a control afresh from the controller's state at each call, so no copy can go stale.
// The index must be one of the list's own, as it isn't checked here.
TAccessibleElement TAccessibleWindow::Element(int index) const {
    const TMixerState& state = FController.State();
    const TControlSet& has = state.Controls;
    // A lost device disables the mixer's controls but leaves them in the list, so the indexes
    // don't shift.
    const bool present = !state.DeviceGone;
    const TControlRange& volume = state.Ranges.Volume;
    const TAccessibleControl control = FControls[static_cast<std::size_t>(index)];
    switch (control) {
    case TAccessibleControl::Volume:
        return Slider("Volume", DialRect, has.Volume && present,
                      static_cast<int>(std::max(state.Volume.Left, state.Volume.Right)), volume.Min,
                      volume.Max, volume.Step);
    case TAccessibleControl::Balance: {
        const int balance = BalanceOf(state.Volume);
        // With the channels exchanged on the dial the sign is turned, so the value agrees with the
        // side on which the knob is seen. SetValue turns it back.
        return Slider("Balance", DialRect, has.Volume && present,
                      state.Reverse ? -balance : balance, -BalanceSpan, BalanceSpan, BalanceStep);
    }
    case TAccessibleControl::Treble:
        return ToneSlider("Treble", TrebleTrackRect, has.Treble && present, state.Treble,
                          state.Ranges.Treble);
    case TAccessibleControl::Bass:
        return ToneSlider("Bass", BassTrackRect, has.Bass && present, state.Bass,
                          state.Ranges.Bass);
    case TAccessibleControl::Mute: {
        TAccessibleElement mute = Button("Mute", CornerButton(MutePos), has.Mute && present);
        mute.Checkable = true;
        mute.Checked = state.Muted;
        return mute;
    }
    case TAccessibleControl::Normalize:
        return Button("Normalize", CornerButton(NormalizePos), present);
    case TAccessibleControl::Minimize:
        return Button("Minimize", MinimizeRect);
    case TAccessibleControl::Store:
        return Button("Store", StoreRect);
    case TAccessibleControl::Indicator: {
        TAccessibleElement indicator;
        indicator.Role = TAccessibleRole::Label;
        indicator.Name = Caption(FDisplay.IndicatorCaption());
        indicator.Place = IndicatorRect;
        return indicator;
    }
    default:
        break;
    }
    // The cases above cover all the other controls in the list, so one of the four presets is
    // left. Its index picks both the hit region, counted from hrPreset1, and the rectangle.
    const int preset = PresetIndexOf(control);
    return Button(FInteraction.HintOf(static_cast<THitRegion>(hrPreset1 + preset)),
                  PresetRects[preset]);
}

void TAccessibleWindow::SetValue(int index, int value) {
    // What the device lacks or lost is shown, never acted on.
    if (!Element(index).Enabled) return;
    const TMixerState& state = FController.State();
    const TControlRange& volume = state.Ranges.Volume;
    switch (FControls[static_cast<std::size_t>(index)]) {
    case TAccessibleControl::Volume:
    case TAccessibleControl::Balance: {
        const bool isVolume =
            FControls[static_cast<std::size_t>(index)] == TAccessibleControl::Volume;
        // The knob stands for two values, so the one not being set is taken from the state: a new
        // volume keeps the balance, and a new balance keeps the louder channel's level.
        const std::uint32_t louder =
            isVolume ? static_cast<std::uint32_t>(std::clamp<int>(value, volume.Min, volume.Max))
                     : std::max(state.Volume.Left, state.Volume.Right);
        // In the reversed view a value of 20 becomes -20 here, undoing the change of sign made in
        // Element.
        const int balance = isVolume ? BalanceOf(state.Volume) : state.Reverse ? -value : value;
        const TChannelPair pair = ChannelsFor(louder, balance);
        // Translates the channels into the point where the dial would show the knob. Clicking
        // there sends the change down the same path as the mouse, so the result is as fine as the
        // dial's own points and may differ slightly from the value asked for.
        const TKnobPoint knob = VolumeKnobPosition(pair.Left, pair.Right, volume.Min, volume.Max,
                                                   volume.Step, state.Reverse);
        ClickAt({knob.X, knob.Y});
        return;
    }
    case TAccessibleControl::Treble:
    case TAccessibleControl::Bass: {
        const bool treble =
            FControls[static_cast<std::size_t>(index)] == TAccessibleControl::Treble;
        const TControlRange& range = treble ? state.Ranges.Treble : state.Ranges.Bass;
        const std::uint32_t clamped =
            static_cast<std::uint32_t>(std::clamp<int>(value, range.Min, range.Max));
        const TRect& track = treble ? TrebleTrackRect : BassTrackRect;
        // Of the point, only x carries the value; y is the middle of the track, so that the click
        // falls on it.
        ClickAt({ClampToneKnobX(ToneKnobX(clamped, range.Step)), CentreOf(track).Y});
        return;
    }
    default:
        return;
    }
}

// Sliders and the indicator can't be pressed, and a disabled button ignores it. The middle of the
// reported place is clicked, so that place must lie over the button's hit region.
void TAccessibleWindow::Press(int index) {
    const TAccessibleElement element = Element(index);
    if (element.Enabled && element.Role == TAccessibleRole::PushButton)
        ClickAt(CentreOf(element.Place));
}

// Press and release at one point make a click without a drag. Both are needed, or the interaction
// would be left with the button held down.
void TAccessibleWindow::ClickAt(TPoint point) {
    FInteraction.FormMouseDown(vcl::TMouseButton::mbLeft, {}, point.X, point.Y);
    FInteraction.FormMouseUp(vcl::TMouseButton::mbLeft, {}, point.X, point.Y);
}

// Gives -1 for a control that this window lacks.
int TAccessibleWindow::IndexOf(TAccessibleControl control) const {
    const auto found = std::find(FControls.begin(), FControls.end(), control);
    return found == FControls.end() ? -1 : static_cast<int>(found - FControls.begin());
}

// A control that isn't in the list is passed over, so callers can name Normalize without asking
// whether the window has it.
void TAccessibleWindow::Tell(TAccessibleControl control, TAccessibleChange change) {
    if (const int index = IndexOf(control); index >= 0) FForm.AccessibleChanged(index, change);
}

void TAccessibleWindow::StateChanged(const TStateChange& change) {
    using enum TAccessibleControl;
    // After either of these two changes all the slider values are told again, whatever the single
    // knob flags say.
    const bool all = change.Followed || change.Device;
    if (all || change.VolumeKnob) {
        Tell(Volume, TAccessibleChange::Value);
        Tell(Balance, TAccessibleChange::Value);
    }
    if (all || change.TrebleKnob) Tell(Treble, TAccessibleChange::Value);
    if (all || change.BassKnob) Tell(Bass, TAccessibleChange::Value);
    // A change of device can enable or disable these controls. Minimize, Store and the presets
    // don't depend on it in Element and are left out.
    if (change.Device)
        for (const TAccessibleControl control : {Volume, Balance, Treble, Bass, Mute, Normalize})
            Tell(control, TAccessibleChange::State);
    // Muting is found by comparing with the value last told, not from a flag in the change. After
    // a device change Mute may therefore be told twice, once for being enabled and once for being
    // checked.
    if (const bool muted = FController.State().Muted; muted != FToldMuted) {
        FToldMuted = muted;
        Tell(Mute, TAccessibleChange::State);
    }
}

void TAccessibleWindow::IndicatorChanged() {
    const std::string caption = Caption(FDisplay.IndicatorCaption());
    // Repainting the same text tells nothing. The comparison uses the upper-case form, so a change
    // of case among plain letters isn't told either.
    if (caption == FToldCaption) return;
    FToldCaption = caption;
    Tell(TAccessibleControl::Indicator, TAccessibleChange::Name);
}

} // namespace window
