// Start-up, painting and shutdown of the free edition: nothing is read or
// written, the skin is fixed and the window starts at the screen's right.

#include "unMain.h"

#include "window/FormEvents.h"

#include "platform/shell/HelpViewer.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/VirtualKeys.h"
#include "window/Launch.h"
#include "window/Layout.h"
#include "window/ProgramTexts.h"
#include "window/StartFailure.h"
#include "window/TrayFallback.h"
#include "window/WindowShape.h"

#include <iostream>

namespace korvanefree::unMain {
namespace {

// The double-click time is never changed.
constexpr int DoubleClickInterval = 500; // ms

} // namespace

void TfmMain::FormCreate() {
    C.tmDoubleClick.SetInterval(DoubleClickInterval);
    if (FMixers.GetWaveOutNumDevs() < 1) {
        window::EndForNoSoundCard(FApplication, ProgramName);
        return;
    }
    FApplication.SetShowHint(false);
    FApplication.OnHint = [this] { FInteraction.ApplicationHint(); };
    FApplication.OnMinimize = [this] { ApplicationMinimize(); };
    window::UseHelpPages(FApplication, HelpName);

    FDisplay.SetIdleText(window::IdleIndicatorText);
    FSkin.Scheme = window::DefaultColourScheme;
    FSkin.BuildSkin();
    FController.Open();

    C.Form.SetClientSize(window::WindowWidth, window::WindowHeight);
    C.Form.SetRegion(window::WindowRegion());
    const window::TWindowPlace place = window::FreeEditionPlace(
        vcl::ScreenRect(), vcl::WorkAreaRect(), window::WindowWidth, window::WindowHeight);
    C.Form.SetBounds(place.Left, place.Top, window::WindowWidth, window::WindowHeight);
    FDisplay.ComposeDisplay();
    if (!vcl::TTrayIcon::TrayAvailable()) {
        std::cerr << ProgramName << ": " << window::NoTrayMessage << std::endl;
        FDisplay.SetIndicatorText(window::NoTrayText);
    }
    C.TrayIcon.SetActive(true);
}

void TfmMain::FormPaint(vcl::TRect rect, vcl::TPaintCanvas& canvas) {
    window::PaintBuffer(FDisplay.Buffer(), rect, canvas);
}

bool TfmMain::FormCloseQuery() {
    FController.Close();
    return true;
}

void TfmMain::FormDestroy() {}

void TfmMain::FormKeyDown(int key) {
    if (key == vcl::VK_F1) FApplication.HelpCommand(shell::HELP_CONTENTS, window::HelpContentsData);
}

void TfmMain::miExitClick() {
    C.Form.Close();
}

} // namespace korvanefree::unMain
