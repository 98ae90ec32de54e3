// The form itself: its components, the popup menu and the wiring of every
// event to its handler.

#include "unMain.h"

namespace unMain {

TfmMain::TfmMain(vcl::TApplication& application, mm::TMixerSystem& mixers)
    : Application(application), Mixers(mixers), Mixer(mixers),
      Display(Skin, Mixer, Ranges, MakeDisplayHost()),
      Scheme(Skin, Display, [this] { return StoreMode; }) {
    Form.SetCaption(ProgramName);
    // As the form stores the mixer: closed, on mixer device 0 directly.
    Mixer.BeginLoading();
    Mixer.SetActive(false);
    Mixer.SetMidiDeviceID(cmpMidiMixer::MixerDeviceZero);
    Mixer.Loaded();
    BuildMainMenu();
    WireComponents();
    FormCreate();
}

TfmMain::~TfmMain() {
    FormDestroy();
    Mixer.OnControlChange = {};
}

TDisplayHost TfmMain::MakeDisplayHost() {
    return {[this] { Form.Repaint(); },
            [this](const gfx::TRect& r) {
                Form.RepaintRect({r.Left, r.Top, r.Right, r.Bottom});
            },
            [this](bool muted) {
                if (muted)
                    ShowMutedTrayIcon();
                else
                    ShowOriginalTrayIcon();
            },
            [this] { tmIndicator.Wake(); }};
}

void TfmMain::BuildMainMenu() {
    miMinimize = &MainMenu.Add("Minimize", [this] { miMinimizeClick(); });
    MainMenu.Add("-");
    miMute = &MainMenu.Add("Mute", [this] { miMuteClick(); });
    miMixer = &MainMenu.Add(DefaultPopupMenuName, [this] { miMixerClick(); });
    miOptions = &MainMenu.Add("Options...", [this] { miOptionsClick(); });
    Multimedia1 = &MainMenu.Add("Multimedia...", [this] { Multimedia1Click(); });
    MainMenu.Add("-");
    Help1 = &MainMenu.Add("Help", [this] { Help1Click(); });
    miAbout = &MainMenu.Add("About...", [this] { miAboutClick(); });
    MainMenu.Add("-");
    miExit = &MainMenu.Add("Exit", [this] { miExitClick(); });
}

void TfmMain::WireComponents() {
    Form.SetPopupMenu(&MainMenu);
    Form.OnPaint = [this](vcl::TRect rect, vcl::TPaintCanvas& canvas) { FormPaint(rect, canvas); };
    Form.OnMouseDown = [this](vcl::TMouseButton b, vcl::TShiftState s, int x, int y) {
        FormMouseDown(b, s, x, y);
    };
    Form.OnMouseMove = [this](vcl::TShiftState s, int x, int y) { FormMouseMove(s, x, y); };
    Form.OnMouseUp = [this](vcl::TMouseButton b, vcl::TShiftState s, int x, int y) {
        FormMouseUp(b, s, x, y);
    };
    Form.OnMouseLeave = [this] { FormMouseLeave(); };
    Form.OnKeyDown = [this](int& key, vcl::TShiftState) { FormKeyDown(key); };
    Form.OnKeyUp = [this](int& key, vcl::TShiftState) { FormKeyUp(key); };
    Form.OnCloseQuery = [this] { return FormCloseQuery(); };
    Form.OnClose = [this] { Application.Terminate(); };
    Mixer.OnControlChange = [this](vcl::TComponent* sender,
                                   cmpMidiMixer::TMixerControlType control) {
        MixerControlChange(sender, control);
    };

    tmStartUp.OnTimer = [this] { tmStartUpTimer(); };
    tmIndicator.OnTimer = [this] {
        Display.IndicatorTick();
        if (Display.IndicatorAtRest()) tmIndicator.Rest();
    };
    tmIdleMin.OnTimer = [this] { tmIdleMinTimer(); };
    tmDoubleClick.OnTimer = [this] { tmDoubleClickTimer(); };

    TrayIcon.SetHint(ProgramName);
    TrayIcon.SetPopupMenu(&MainMenu);
    TrayIcon.OnClick = [this](vcl::TMouseButton b, int x, int y) { TrayIconClick(b, x, y); };
    TrayIcon.OnDblClick = [this] { TrayIconDblClick(); };
    rxtiPreset[0].SetPopupMenu(&MainMenu);
    for (int preset = 1; preset <= PresetCount; ++preset)
        rxtiPreset[preset - 1].OnClick = [this, preset](vcl::TMouseButton, int, int) {
            rxtiPresetClick(preset);
        };
    rxtiAdjust.SetHint("Left click to up, right click to lower");
    rxtiAdjust.OnClick = [this](vcl::TMouseButton b, int x, int y) { rxtiAdjustClick(b, x, y); };
}

} // namespace unMain
