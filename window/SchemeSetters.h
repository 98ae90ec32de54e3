#pragma once
// The nine setters of the colour scheme. Each compares first and does
// nothing at all for the current value; otherwise it stores the value,
// rebuilds exactly the sprites that depend on it, redraws what shows them
// and, as its last step, stores the integer under its Colors value name.

#include "Display.h"
#include "SettingsStore.h"
#include "Skin.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace window {

class TSchemeSetters {
public:
    // `storeModeArmed` tells whether the Store button shows pressed.
    TSchemeSetters(TSkin& skin, TDisplay& display, TSettingsStore& store,
                   std::function<bool()> storeModeArmed);

    void SetGradientType(std::uint8_t value);
    void SetBkgColor(gfx::TColor value);
    void SetPresetsColor(gfx::TColor value);
    void SetSliderColor(gfx::TColor value);
    void SetHighColor(gfx::TColor value);
    void SetMidColor(gfx::TColor value);
    void SetLowColor(gfx::TColor value);
    void SetIndicatorBkgColor(gfx::TColor value);
    void SetIndicatorFrgColor(gfx::TColor value);

private:
    template <typename TValue, typename TRedraw>
    void Apply(TValue& field, TValue value, std::string_view name, TRedraw redraw);
    void RedrawDial();
    void RedrawPresetButtons();
    void RedrawSliderSprites();

    TSkin& FSkin;
    TDisplay& FDisplay;
    TSettingsStore& FStore;
    std::function<bool()> FStoreModeArmed;
};

} // namespace window
