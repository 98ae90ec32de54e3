// The free edition's program entry.

#include "unMain.h"

#include "window/ProgramEntry.h"

int main(int argc, char** argv) {
    return window::RunProgram<korvanefree::unMain::TfmMain>(
        {"KorvaneFree", KORVANE_VERSION, korvanefree::unMain::ProgramName}, argc, argv);
}
