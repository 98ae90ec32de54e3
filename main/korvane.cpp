// The full edition's program entry.

#include "unMain.h"

#include "window/ProgramEntry.h"

int main(int argc, char** argv) {
    return window::RunProgram<unMain::TfmMain>({"korvane", KORVANE_VERSION, unMain::ProgramName},
                                               argc, argv);
}
