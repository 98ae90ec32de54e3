// The full edition's program entry: the command line, the display, the
// application, its main window and the message loop.

#include "CommandLine.h"
#include "unMain.h"

#include "platform/vcl/DisplayPlatform.h"

#include <iostream>

namespace {

// The name the user types, as the command line and its messages show it.
constexpr const char* CommandName = "korvane";

} // namespace

int main(int argc, char** argv) {
    const cmdline::TCommandLineOutcome options =
        cmdline::ParseCommandLine(CommandName, KORVANE_VERSION, argc, argv);
    if (!options.Run) {
        (options.ToErrorOutput ? std::cerr : std::cout) << options.Output;
        return options.ExitCode;
    }
    if (vcl::FindDisplayPlatform() == vcl::TDisplayPlatform::None) {
        std::cerr << vcl::NoDisplayMessage(CommandName) << std::endl;
        return vcl::NoDisplayExitCode;
    }
    vcl::TApplication application(argc, argv);
    application.SetTitle(unMain::ProgramName);
    unMain::TfmMain fmMain(application, mm::DefaultMixerSystem());
    if (application.Terminated()) return 0;
    fmMain.Components().Form.Show();
    return application.Run();
}
