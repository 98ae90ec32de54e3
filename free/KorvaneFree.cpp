// The free edition's program entry: the application, its main window and
// the message loop.

#include "unMain.h"

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    application.SetTitle(korvanefree::unMain::ProgramName);
    korvanefree::unMain::TfmMain fmMain(application, mm::DefaultMixerSystem());
    if (application.Terminated()) return 0;
    fmMain.Components().Form.Show();
    return application.Run();
}
