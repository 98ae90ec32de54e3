// Menu commands that start other programs, the help and the dialogs.

#include "unMain.h"

namespace unMain {

void TfmMain::miMixerClick() {
    LaunchApplication();
}

void TfmMain::LaunchApplication() {}

void TfmMain::Multimedia1Click() {}

void TfmMain::Help1Click() {}

void TfmMain::miOptionsClick() {}

void TfmMain::miAboutClick() {}

} // namespace unMain
