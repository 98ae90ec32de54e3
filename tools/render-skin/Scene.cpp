#include "Scene.h"

#include "mixer/cmpMidiMixer.h"
#include "platform/mmsystem/SimulatedMixer.h"
#include "window/Display.h"
#include "window/MixerRanges.h"
#include "window/TrayPictures.h"

#include <algorithm>

namespace render {
namespace {

using namespace cmpMidiMixer;

constexpr const char* IdleText = "Korvane";
constexpr int PresetCount = 4;

mm::TSimDeviceSpec CardFor(const TRenderOptions& options) {
    mm::TSimDeviceSpec card = mm::SimulatedSoundCard();
    auto& controls = card.Destinations.front().Controls;
    if (!options.ToneControls)
        std::erase_if(controls, [](const mm::TSimControlSpec& control) {
            return control.ControlType == mm::MIXERCONTROL_CONTROLTYPE_TREBLE ||
                   control.ControlType == mm::MIXERCONTROL_CONTROLTYPE_BASS;
        });
    for (mm::TSimControlSpec& control : controls) {
        switch (control.ControlType) {
        case mm::MIXERCONTROL_CONTROLTYPE_VOLUME:
            control.Left = options.Left;
            control.Right = options.Right;
            break;
        case mm::MIXERCONTROL_CONTROLTYPE_MUTE:
            control.Left = options.Muted ? control.Maximum : control.Minimum;
            break;
        case mm::MIXERCONTROL_CONTROLTYPE_TREBLE:
            control.Left = options.Treble;
            break;
        case mm::MIXERCONTROL_CONTROLTYPE_BASS:
            control.Left = options.Bass;
            break;
        default:
            break;
        }
    }
    return card;
}

window::TSkinOptions SkinOptionsFor(bool freeEdition) {
    if (!freeEdition) return {};
    return {.TintedBody = false,
            .FillDialFirst = false,
            .HasPresetButtons = false,
            .HasNormalizeButton = false};
}

std::vector<TNamedIcon> TrayIcons() {
    const window::TTrayPictures pictures;
    std::vector<TNamedIcon> icons;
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
    mm::TSimulatedMixerSystem system({CardFor(options)});
    TMidiMixer mixer(system);
    mixer.SetActive(false);
    mixer.SetMidiDeviceID(MixerDeviceZero);
    mixer.Open();
    const window::TControlRanges ranges = window::ControlRangesOf(mixer);

    window::TSkin skin(SkinOptionsFor(options.FreeEdition));
    skin.Scheme = options.Scheme;
    if (options.FreeEdition) skin.Scheme.FGradientType = window::gtRadial;
    skin.BuildSkin();

    bool shownMuted = false;
    window::TDisplayHost host;
    host.ShowTrayIcon = [&](bool muted) { shownMuted = muted; };
    window::TDisplayOptions displayOptions;
    displayOptions.ScrollingIndicator = !options.FreeEdition;
    displayOptions.ToneBarsAlways = options.FreeEdition;
    window::TDisplay display(skin, mixer, ranges, host, displayOptions);
    display.IdleText = IdleText;
    display.FReverse = options.Reverse;
    display.ComposeDisplay();
    if (options.Text)
        display.SetIndicatorText(*options.Text);
    else if (display.FMuted)
        display.ShowMuteState();
    else
        display.DrawVolumeKnob(false, false, false, true);
    for (int tick = 0; tick < options.Ticks; ++tick)
        display.IndicatorTick();
    return {display.imBuffer, TrayIcons(), shownMuted};
}

} // namespace render
