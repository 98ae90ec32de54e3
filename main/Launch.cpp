// Menu commands that start other programs, and the help.

#include "unMain.h"

#include "platform/shell/HelpViewer.h"
#include "platform/shell/ShellExecute.h"
#include "platform/shell/ShellResults.h"
#include "platform/vcl/Dialogs.h"
#include "unAbout.h"
#include "window/ProgramTexts.h"

namespace unMain {
namespace {

constexpr const char* ControlPanelCommand = "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl";
constexpr const char* ControlPanelFailure = "Can not execute Control Panel Applet";

} // namespace

void TfmMain::Multimedia1Click() {
    if (shell::WinExecSucceeded(shell::WinExec(ControlPanelCommand))) return;
    vcl::MessageBox(ControlPanelFailure, ProgramName, vcl::TMessageKind::Information,
                    vcl::TMessageButtons::OkCancel);
}

void TfmMain::Help1Click() {
    FApplication.HelpCommand(shell::HELP_CONTENTS, window::HelpContentsData);
}

void TfmMain::ShowAboutBox() {
    // While the box is open the idle hide waits.
    SetModalDialogActive(true);
    unAbout::TfmAbout dialog(FApplication);
    dialog.ShowModal();
    SetModalDialogActive(false);
}

} // namespace unMain
