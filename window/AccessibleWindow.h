#pragma once
// The window as assistive tools see it: the controls a person sees on the
// picture, named as the window names them, with the mixer's values. A tool
// acts on them as a pointer would: a slider set to a value is a click where
// its knob stands for that value, a button pressed is a click on it, both
// through the window's own pointer handling.

#include "Display.h"
#include "HitTest.h"
#include "Interaction.h"
#include "MixerController.h"
#include "StateChange.h"
#include "platform/vcl/Accessible.h"
#include "platform/vcl/Form.h"

#include <cstdint>
#include <string>
#include <vector>

namespace window {

// The balance as a tool reads and sets it: -100 (all left) to 100 (all
// right) percent of the louder channel; a step is about one pixel of the dial.
constexpr int BalanceSpan = 100;
constexpr int BalanceStep = 5;

enum class TAccessibleControl : std::uint8_t {
    Volume,
    Balance,
    Treble,
    Bass,
    Mute,
    Normalize,
    Minimize,
    Store,
    Preset1,
    Preset2,
    Preset3,
    Preset4,
    Indicator,
};

// The balance of a channel pair, in -BalanceSpan .. BalanceSpan; 0 for silence.
int BalanceOf(TChannelPair volume);
// The pair with the louder channel at `louder` and the balance `balance`.
TChannelPair ChannelsFor(std::uint32_t louder, int balance);

class TAccessibleWindow {
public:
    // The controls the edition's regions have; the indicator is always there.
    TAccessibleWindow(vcl::TForm& form, TInteraction& interaction,
                      const TMixerController& controller, const TDisplay& display,
                      THitRegions regions);

    // Tells listening tools what a call on the controller changed.
    void StateChanged(const TStateChange& change);
    // The indicator shows another text.
    void IndicatorChanged();

    const std::vector<TAccessibleControl>& Controls() const { return FControls; }
    vcl::TAccessibleElement Element(int index) const;
    void SetValue(int index, int value);
    void Press(int index);

private:
    int IndexOf(TAccessibleControl control) const;
    void Tell(TAccessibleControl control, vcl::TAccessibleChange change);
    // A left click at a window point, as the pointer makes it.
    void ClickAt(TPoint point);

    vcl::TForm& FForm;
    TInteraction& FInteraction;
    const TMixerController& FController;
    const TDisplay& FDisplay;
    std::vector<TAccessibleControl> FControls;
    std::string FToldCaption;
    bool FToldMuted = false;
};

} // namespace window
