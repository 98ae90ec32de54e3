// The full edition's program entry.

#include "unMain.h"

#include "window/ProgramEntry.h"

int main(int argc, char** argv) {
    // RunProgram takes the window class as its template argument; what it returns becomes the
    // process's exit code.
    return window::RunProgram<unMain::TfmMain>(
        {{"korvane", KORVANE_VERSION,
          "A desktop volume control in the system tray. Settings are made in its window."},
         unMain::ProgramName},
        argc, argv);
}
