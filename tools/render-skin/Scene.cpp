/*
 * Builds a mixer state from the options, then a skin from the scheme, and lets the window's own
 * display code draw the two into a buffer. The order matters: the state is complete before the
 * display gets it, the skin is built before anything is composed on it, and the indicator's ticks
 * run before the buffer is taken. The tray icons depend on neither state nor scheme and are added
 * as a full set.
 */
#include "Scene.h"

#include "window/Display.h"
#include "window/MixerArithmetic.h"
#include "window/TrayPictures.h"

namespace render {
namespace {

constexpr const char* IdleText = "Korvane";
constexpr int PresetCount = 4;

// The usual device: every control over 0..65535.
constexpr window::TControlRange FullRange{0, 65535, 0};

// The full range with the step size that belongs to the given number of steps.
window::TControlRange WithSteps(int count) {
    return {FullRange.Min, FullRange.Max, window::StepOf(FullRange.Min, FullRange.Max, count)};
}

// The mixer as the window would know it, without any mixer.
window::TMixerState StateFor(const TRenderOptions& options) {
    window::TMixerState state;
    // The first two controls are always there; the last two follow --no-tone.
    state.Controls = {true, true, options.ToneControls, options.ToneControls};
    state.Ranges.Volume = WithSteps(window::VolumeStepCount);
    if (options.ToneControls)
        state.Ranges.Treble = state.Ranges.Bass = WithSteps(window::ToneStepCount);
    state.Volume = {options.Left, options.Right};
    // A card without tone controls reports 0, whatever --treble and --bass asked for.
    state.Treble = options.ToneControls ? options.Treble : 0;
    state.Bass = options.ToneControls ? options.Bass : 0;
    state.Muted = options.Muted;
    state.Reverse = options.Reverse;
    // Comes last because the knob places are worked out from the state filled in above.
    state.Knobs = window::KnobPlacesOf(state);
    return state;
}

window::TSkinOptions SkinOptionsFor(bool freeEdition) {
    if (!freeEdition) return {};
    // The free edition turns these four features off; otherwise the defaults of the options stand.
    return {.TintedBody = false,
            .FillDialFirst = false,
            .HasPresetButtons = false,
            .HasNormalizeButton = false};
}

std::vector<TNamedIcon> TrayIcons() {
    const window::TTrayPictures pictures;
    std::vector<TNamedIcon> icons;
    // All designs of the normal set come before the muted ones, and the number in a name is the
    // design's index, counted from 0. Presets are counted from 1.
    for (const bool muted : {false, true})
        for (int design = 0; design < window::TTrayPictures::DesignCount; ++design)
            icons.push_back(
                {std::string(muted ? "tray-muted-" : "tray-original-") + std::to_string(design),
                 pictures.Icon(muted, design)});
    for (int preset = 1; preset <= PresetCount; ++preset)
        for (const bool highlighted : {false, true})
            icons.push_back(
                {"tray-preset-" + std::to_string(preset) + (highlighted ? "-highlighted" : ""),
                 pictures.PresetIcon(preset, highlighted)});
    return icons;
}

} // namespace

TScene RenderScene(const TRenderOptions& options) {
    const window::TMixerState state = StateFor(options);
    window::TSkin skin(SkinOptionsFor(options.FreeEdition));
    window::TColourScheme scheme = options.Scheme;
    // The free edition is drawn with the radial gradient even if --gradient or the scheme chose
    // another. The change goes to a copy, since the options are read-only here.
    if (options.FreeEdition) scheme.FGradientType = window::gtRadial;
    skin.SetScheme(scheme);
    skin.BuildSkin();

    bool shownMuted = false;
    window::TDisplayHost host;
    // Set before the display is built from the host. shownMuted stays false unless the display
    // calls this, and the last call decides.
    host.ShowTrayIcon = [&](bool muted) { shownMuted = muted; };
    window::TDisplayOptions displayOptions;
    displayOptions.ScrollingIndicator = !options.FreeEdition;
    displayOptions.ToneBarsAlways = options.FreeEdition;
    window::TDisplay display(skin, state, host, displayOptions);
    display.SetIdleText(IdleText);
    display.ComposeDisplay();
    // A given text wins over the mute state, and that over the volume: with --muted and --text
    // together the indicator gets the text.
    if (options.Text)
        display.SetIndicatorText(*options.Text);
    else if (state.Muted)
        display.ShowMuteState();
    else
        display.DrawVolumeKnob(false, false, false, true);
    for (int tick = 0; tick < options.Ticks; ++tick)
        display.IndicatorTick();
    return {display.Buffer(), TrayIcons(), shownMuted};
}

} // namespace render
