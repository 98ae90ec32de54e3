#pragma once
// The full edition's main window: an 80 x 134 skinned picture with a dial,
// sliders and buttons, living in the tray. Its handlers are spread over
// files by concern: start-up, shutdown, pointer, mute and normalize, menu.

#include "ControlRanges.h"
#include "Display.h"
#include "HitTest.h"
#include "SchemeSetters.h"
#include "Settings.h"
#include "Skin.h"
#include "TrayPictures.h"
#include "mixer/cmpMidiMixer.h"
#include "platform/keyboard/Hook.h"
#include "platform/keyboard/KeyMessageReceiver.h"
#include "platform/keyboard/Library.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/TrayIcon.h"

#include <array>

namespace unMain {

class TfmMain {
public:
    // Builds the form's components and runs FormCreate.
    TfmMain(vcl::TApplication& application, mm::TMixerSystem& mixers);
    // Runs FormDestroy.
    ~TfmMain();
    TfmMain(const TfmMain&) = delete;
    TfmMain& operator=(const TfmMain&) = delete;

    // Components of the form.
    vcl::TApplication& Application;
    mm::TMixerSystem& Mixers;
    vcl::TForm Form;
    cmpMidiMixer::TMidiMixer Mixer;
    vcl::TPopupMenu MainMenu;
    vcl::TMenuItem* miMinimize = nullptr;
    vcl::TMenuItem* miMute = nullptr;
    vcl::TMenuItem* miMixer = nullptr;
    vcl::TMenuItem* miOptions = nullptr;
    vcl::TMenuItem* Multimedia1 = nullptr;
    vcl::TMenuItem* Help1 = nullptr;
    vcl::TMenuItem* miAbout = nullptr;
    vcl::TMenuItem* miExit = nullptr;
    vcl::TTimer tmDoubleClick;
    vcl::TTimer tmStartUp;
    vcl::TTimer tmIdleMin;
    vcl::TTimer tmIndicator;
    vcl::TTrayIcon TrayIcon;
    std::array<vcl::TTrayIcon, PresetCount> rxtiPreset;
    vcl::TTrayIcon rxtiAdjust;

    TSettings Settings;
    TControlRanges Ranges;
    TSkin Skin;
    TDisplay Display;
    TTrayPictures TrayPictures;
    TSchemeSetters Scheme;

    // Run-time state of the window.
    bool LeftButtonDown = false;
    bool StoreMode = false;
    bool ModalDialogActive = false;
    bool DoubleClickPending = false;
    bool HookInstalled = false;
    keyboard::TLibraryHandle HookLibrary = nullptr;
    keyboard::THookProc HookProc = nullptr;
    keyboard::THookHandle HookHandle = keyboard::NoHook;
    std::unique_ptr<keyboard::TKeyMessageReceiver> KeyReceiver;
    std::uint64_t BoundHandle = 0;
    bool ShiftDown = false;
    bool CtrlDown = false;
    int TrayClickX = 0;
    int TrayClickY = 0;
    THitRegion PressedRegion = hrIndicator;
    THitRegion DragRegion = hrIndicator;
    THitRegion HoverRegion = hrIndicator;
    THitRegion ReleaseRegion = hrIndicator;
    THitRegion HintRegion = hrIndicator;

    // Start-up and shutdown.
    void FormCreate();
    void FormPaint(vcl::TRect rect, vcl::TPaintCanvas& canvas);
    bool FormCloseQuery();
    void FormDestroy();
    void tmStartUpTimer();
    void miExitClick();

    // Pointer.
    void FormMouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseMove(vcl::TShiftState shift, int x, int y);
    void FormMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseLeave();
    void SetTrebleKnob(int x);
    void SetBassKnob(int x);
    void SetVolumeKnob(int x, int y);
    void ApplyKnobs();

    // Mute, normalize and the mixer's changes.
    void ToggleMute();
    void Normalize();
    void miMuteClick();
    void MixerControlChange(vcl::TComponent* sender, cmpMidiMixer::TMixerControlType control);

    // Keys typed into the window or forwarded by the keyboard hook.
    void FormKeyDown(int key);
    void FormKeyUp(int key);
    void PauseHook();  // the application was activated
    void ResumeHook(); // the application was deactivated

    // The indicator names what the pointer is over.
    void ApplicationHint();

    // The tray and the window's place.
    void TrayIconClick(vcl::TMouseButton button, int x, int y);
    void TrayIconDblClick();
    void TrayClick();
    void tmDoubleClickTimer();
    void tmIdleMinTimer();
    void miMinimizeClick();
    void MinimizeToTray();
    void RestoreFromTray();
    void ApplicationMinimize();
    void rxtiAdjustClick(vcl::TMouseButton button, int x, int y);
    void ShowMutedTrayIcon();
    void ShowOriginalTrayIcon();

    // Presets.
    void ShowPlainPresetIcons();
    void ShowPresetIcon(int preset);
    void StorePreset(int preset);
    void RecallPreset(int preset);
    void rxtiPresetClick(int preset);

    // Other programs, the help and the dialogs.
    void miMixerClick();
    void LaunchApplication();
    void Multimedia1Click();
    void Help1Click();
    void miOptionsClick();
    void miAboutClick();

private:
    TDisplayHost MakeDisplayHost();
    void BuildMainMenu();
    void WireComponents();
    void BindHookLibrary();
    void BindWindowHandle();
    void ReleaseHookLibrary();
    void ReadSettings();
    void ReadMixerRanges();
    void PlaceWindow();
    void WriteShutdownSettings();
    std::string HintOf(THitRegion region) const;
    void DrawPressedState(THitRegion region, bool pressed);
    // Moves the knob of a slider or the dial to the pointer, draws it with
    // its value text and writes every knob to the mixer.
    void DragKnobTo(THitRegion region, int x, int y);

    bool FSettingsRead = false;
};

} // namespace unMain
