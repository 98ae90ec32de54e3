// The skin's hot paths on one core, beside the floor of copying the whole
// 80 x 134 x 3-byte picture once. Goals: a knob move under 1 us, a full
// composition under 50 us.

#include "platform/gfx/Blit.h"
#include "platform/mmsystem/SimulatedMixer.h"
#include "window/Display.h"
#include "window/MixerController.h"

#include <benchmark/benchmark.h>

namespace {

using namespace window;

// A composed window on a simulated card, as after start-up.
struct TWindow {
    TWindow() : System({mm::SimulatedSoundCard()}), Mixer(System) {
        Controller.Load();
        Controller.Open();
        Skin.BuildSkin();
        Display.SetIdleText("Korvane");
        Display.ComposeDisplay();
    }

    mm::TSimulatedMixerSystem System;
    cmpMidiMixer::TMidiMixer Mixer;
    TMixerController Controller{Mixer};
    TSkin Skin;
    TDisplay Display{Skin, Controller.State(), {}};
};

void BM_PictureCopy(benchmark::State& state) {
    TWindow window;
    gfx::TBitmap screen(WindowWidth, WindowHeight);
    for (auto _ : state) {
        gfx::Draw(screen, {0, 0}, window.Display.Buffer());
        benchmark::DoNotOptimize(screen.ScanLine(0).data());
    }
}
BENCHMARK(BM_PictureCopy);

void BM_ComposeDisplay(benchmark::State& state) {
    TWindow window;
    for (auto _ : state) {
        window.Display.ComposeDisplay();
        benchmark::DoNotOptimize(window.Display.Buffer().ScanLine(0).data());
    }
}
BENCHMARK(BM_ComposeDisplay);

// The dial knob moved between two points a drag step apart: restore,
// save, draw; with the volume text when the argument is 1.
void BM_KnobMove(benchmark::State& state) {
    TWindow window;
    TDisplay& display = window.Display;
    const bool showText = state.range(0) != 0;
    bool across = false;
    for (auto _ : state) {
        window.Controller.SetVolumeKnob(across ? 45 : 44, across ? 80 : 81);
        display.DrawVolumeKnob(true, true, true, showText);
        across = !across;
        benchmark::DoNotOptimize(display.Buffer().ScanLine(0).data());
    }
}
BENCHMARK(BM_KnobMove)->Arg(0)->Arg(1);

void BM_IndicatorTick(benchmark::State& state) {
    TWindow window;
    window.Display.SetIndicatorText("Volume/Balance");
    for (auto _ : state) {
        window.Display.IndicatorTick();
        benchmark::DoNotOptimize(window.Display.Buffer().ScanLine(0).data());
    }
}
BENCHMARK(BM_IndicatorTick);

// By gradient type: linear, radial, corner.
void BM_RebuildDial(benchmark::State& state) {
    TWindow window;
    window::TColourScheme scheme = window.Skin.Scheme();
    scheme.FGradientType = static_cast<std::uint8_t>(state.range(0));
    window.Skin.SetScheme(scheme);
    for (auto _ : state) {
        window.Display.RebuildDial();
        benchmark::DoNotOptimize(window.Display.Buffer().ScanLine(0).data());
    }
}
BENCHMARK(BM_RebuildDial)->Arg(gtLinear)->Arg(gtRadial)->Arg(gtCorner);

void BM_BuildSkin(benchmark::State& state) {
    TSkin skin;
    for (auto _ : state) {
        skin.BuildSkin();
        benchmark::DoNotOptimize(skin.Pictures().BkgBitmap.ScanLine(0).data());
    }
}
BENCHMARK(BM_BuildSkin);

} // namespace

BENCHMARK_MAIN();
