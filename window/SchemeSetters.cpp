/*
 * Carries a changed scheme value through to the sprites, the display and the settings store. Each
 * public setter hands Apply a field of the skin's scheme, the name to store it under and a lambda
 * that rebuilds and redraws what depends on it. Skin, display and store are held by reference, so
 * they must outlive this object.
 */
#include "SchemeSetters.h"

#include <utility>

namespace window {

TSchemeSetters::TSchemeSetters(TSkin& skin, TDisplay& display, TSettingsStore& store,
                               std::function<bool()> storeModeArmed)
    : FSkin(skin), FDisplay(display), FStore(store), FStoreModeArmed(std::move(storeModeArmed)) {}

template <typename TValue, typename TRedraw>
void TSchemeSetters::Apply(TValue& field, TValue value, std::string_view name, TRedraw redraw) {
    if (field == value) return;
    // Set before redraw runs, because rebuilds such as RebuildBody take the colour from FScheme
    // and would otherwise use the old one.
    field = value;
    redraw();
    FStore.WriteColorsInteger(name, static_cast<std::int32_t>(value));
}

void TSchemeSetters::SetGradientType(std::uint8_t value) {
    Apply(FSkin.FScheme.FGradientType, value, GradientTypeValue, [this] { RedrawDial(); });
}

void TSchemeSetters::SetBkgColor(gfx::TColor value) {
    Apply(FSkin.FScheme.FBkgColor, value, BkgColorValue, [this] {
        // Without a tinted body RebuildBody returns at once, yet the display is still composed and
        // the value still stored.
        FSkin.RebuildBody();
        FDisplay.ComposeDisplay();
    });
}

void TSchemeSetters::SetPresetsColor(gfx::TColor value) {
    Apply(FSkin.FScheme.FPresetsColor, value, PresetsColorValue, [this] {
        FSkin.RebuildPresetSprites();
        RedrawPresetButtons();
    });
}

void TSchemeSetters::SetSliderColor(gfx::TColor value) {
    Apply(FSkin.FScheme.FSliderColor, value, SliderColorValue, [this] {
        FSkin.RebuildSliderSprites();
        RedrawSliderSprites();
    });
}

void TSchemeSetters::SetHighColor(gfx::TColor value) {
    Apply(FSkin.FScheme.FHighColor, value, HighColorValue, [this] { RedrawDial(); });
}

void TSchemeSetters::SetMidColor(gfx::TColor value) {
    Apply(FSkin.FScheme.FMidColor, value, MidColorValue, [this] { RedrawDial(); });
}

void TSchemeSetters::SetLowColor(gfx::TColor value) {
    Apply(FSkin.FScheme.FLowColor, value, LowColorValue, [this] { RedrawDial(); });
}

// The indicator shows the new colours at its next tick.
void TSchemeSetters::SetIndicatorBkgColor(gfx::TColor value) {
    Apply(FSkin.FScheme.FIndicatorBkgColor, value, IndicatorBkgColorValue, [this, value] {
        // Only pixels that are paper in the template change, so the ink needs no recolouring here.
        FSkin.RecolourCharsetPaper(value);
        FDisplay.SetIndicatorText(FDisplay.IdleText());
    });
}

void TSchemeSetters::SetIndicatorFrgColor(gfx::TColor value) {
    Apply(FSkin.FScheme.FIndicatorFrgColor, value, IndicatorFrgColorValue, [this, value] {
        FSkin.RecolourCharsetInk(value);
        FDisplay.SetIndicatorText(FDisplay.IdleText());
    });
}

void TSchemeSetters::RedrawDial() {
    FDisplay.RebuildDial();
    FDisplay.Repaint();
}

void TSchemeSetters::RedrawPresetButtons() {
    FDisplay.DrawMinimizeButton(false);
    // An empty callback counts as not armed; calling it untested would throw
    // std::bad_function_call.
    FDisplay.DrawPresetRow(FStoreModeArmed && FStoreModeArmed());
    FDisplay.Repaint();
}

void TSchemeSetters::RedrawSliderSprites() {
    // RebuildSliderSprites builds the Normalize pictures under the same option, so without it
    // there is nothing to draw.
    if (FSkin.Options.HasNormalizeButton) FDisplay.DrawNormalizeButton(false);
    FDisplay.DrawMuteButton(false);
    FDisplay.DrawKnobsInPlace();
    FDisplay.Repaint();
}

} // namespace window
