// The free edition's form: the shared window with its fixed skin, its
// menu, and a start-up that reads and writes nothing and puts the window
// at the screen's right.

#include "unMain.h"

#include "platform/vcl/Screen.h"
#include "unAbout.h"
#include "window/Layout.h"

namespace korvanefree::unMain {
namespace {

const window::TWindowEdition FreeEdition{ProgramName,
                                         HelpName,
                                         window::FreeSkinOptions,
                                         window::FreeDisplayOptions,
                                         {window::FreeHitRegions, window::FreeHintTexts}};

} // namespace

TfmMain::TfmMain(vcl::TApplication& application, mm::TMixerSystem& mixers)
    : TWindowCore(application, mixers, FreeEdition, {}) {
    BuildMenuTop();
    C.MainMenu().Add("-");
    BuildMenuBottom();
    FormCreate();
}

TfmMain::~TfmMain() {
    FormDestroy();
}

void TfmMain::FormCreate() {
    // The double-click time is never changed.
    C.tmDoubleClick().SetInterval(window::DefaultDoubleClickTime);
    if (!SoundCardFound(FMixers.GetWaveOutNumDevs() >= 1)) return;
    FApplication.SetShowHint(false);
    WireApplication();

    FSkin.SetScheme(window::DefaultColourScheme);
    FSkin.BuildSkin();
    FController.Open();

    ShapeWindow();
    const window::TWindowPlace place = window::FreeEditionPlace(
        vcl::ScreenRect(), vcl::WorkAreaRect(), window::WindowWidth, window::WindowHeight);
    C.Form().SetBounds(place.Left, place.Top, window::WindowWidth, window::WindowHeight);
    FDisplay.ComposeDisplay();
    // Asking for a tray waits on the session bus: after the first picture.
    AfterFirstPicture([this] {
        TrayFound();
        C.TrayIcon().SetActive(true);
    });
}

void TfmMain::FormDestroy() {}

void TfmMain::ShowAboutBox() {
    korvanefree::unAbout::TfmAbout dialog(FApplication);
    dialog.ShowModal();
}

} // namespace korvanefree::unMain
