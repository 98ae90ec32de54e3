#pragma once
// The free edition's main window: the shared window core with a fixed skin
// in the default colours, the dial, sliders, Mute and Minimize, a static
// indicator and one tray icon. No settings are read or written.

#include "mixer/cmpMidiMixer.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/TrayIcon.h"
#include "window/Display.h"
#include "window/Interaction.h"
#include "window/MixerController.h"
#include "window/Skin.h"
#include "window/TrayClicks.h"
#include "window/TrayPictures.h"

namespace korvanefree::unMain {

constexpr const char* ProgramName = "Korvane Free";
// Its help pages of its own, named for the program as they are installed
// (share/KorvaneFree/help).
constexpr const char* HelpName = "KorvaneFree";

// The components placed on the form.
struct TFreeComponents {
    vcl::TForm Form;
    vcl::TPopupMenu MainMenu;
    vcl::TMenuItem* miMinimize = nullptr;
    vcl::TMenuItem* miMute = nullptr;
    vcl::TMenuItem* miMixer = nullptr;
    vcl::TMenuItem* miAbout = nullptr;
    vcl::TMenuItem* miExit = nullptr;
    vcl::TTimer tmDoubleClick;
    vcl::TTrayIcon TrayIcon;
};

class TfmMain {
public:
    // Builds the form's components and runs FormCreate.
    TfmMain(vcl::TApplication& application, mm::TMixerSystem& mixers);
    ~TfmMain();
    TfmMain(const TfmMain&) = delete;
    TfmMain& operator=(const TfmMain&) = delete;

    TFreeComponents& Components() { return C; }
    const TFreeComponents& Components() const { return C; }
    const window::TDisplay& Display() const { return FDisplay; }

    void FormCreate();
    void FormPaint(vcl::TRect rect, vcl::TPaintCanvas& canvas);
    bool FormCloseQuery();
    void FormDestroy();
    void FormKeyDown(int key);
    void FormMouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseMove(vcl::TShiftState shift, int x, int y);
    void FormMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseLeave();
    void FormMouseWheel(int delta, int x, int y);

    void ToggleMute();
    void MixerControlChange(vcl::TComponent* sender, cmpMidiMixer::TMixerControlType control);

    void TrayIconClick();
    void TrayIconDblClick();
    void tmDoubleClickTimer();
    void MinimizeToTray();
    void RestoreFromTray();
    void ApplicationMinimize();
    void miMinimizeClick();
    void miMixerClick();
    void LaunchApplication();
    void miAboutClick();
    void miExitClick();

private:
    window::TDisplayHost MakeDisplayHost();
    void BuildMainMenu();
    // Shown again from the taskbar, where there is no tray.
    void WindowRestored();
    void WireComponents();

    vcl::TApplication& FApplication;
    mm::TMixerSystem& FMixers;
    TFreeComponents C;
    cmpMidiMixer::TMidiMixer FMixer;
    window::TMixerController FController;
    window::TSkin FSkin;
    window::TDisplay FDisplay;
    window::TTrayPictures FTrayPictures;
    window::TInteraction FInteraction;
    window::TTrayClicks FTrayClicks;
};

} // namespace korvanefree::unMain
