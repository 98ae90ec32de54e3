// The free edition's program entry.

#include "unMain.h"

#include "window/ProgramEntry.h"

// The template argument picks the form class to run, and whatever RunProgram returns becomes the
// exit code of the process.
int main(int argc, char** argv) {
    return window::RunProgram<korvanefree::unMain::TfmMain>(
        {{"KorvaneFree", KORVANE_FREE_VERSION,
          "A desktop volume control in the system tray, with a fixed skin and no settings.",
          KORVANE_VERSION},
         korvanefree::unMain::ProgramName},
        argc, argv);
}
