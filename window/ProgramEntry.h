#pragma once
// What both programs do from main() to the end of the message loop: read
// the command line, find a display, let one copy run per user and display
// (a second start shows the first copy's window and ends, writing
// nothing), create the main window and run.

#include "CommandLine.h"
#include "platform/mmsystem/MixerSystem.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DisplayPlatform.h"
#include "platform/vcl/SingleInstance.h"

#include <cstdio>

namespace window {

struct TProgram {
    cmdline::TProgramTexts Texts; // its name as the user types it, version, usage
    const char* Title;
};

// TMainWindow is the edition's TfmMain: built from the application and the
// mixer system, with Components().Form() and RestoreFromTray().
template <class TMainWindow> int RunProgram(const TProgram& program, int argc, char** argv) {
    const cmdline::TCommandLineOutcome options =
        cmdline::ParseCommandLine(program.Texts, argc, argv);
    const std::string commandName(program.Texts.Name);
    if (!options.Run) {
        std::fputs(options.Output.c_str(), options.ToErrorOutput ? stderr : stdout);
        return options.ExitCode;
    }
    if (vcl::FindDisplayPlatform() == vcl::TDisplayPlatform::None) {
        std::fprintf(stderr, "%s\n", vcl::NoDisplayMessage(commandName).c_str());
        return vcl::NoDisplayExitCode;
    }
    vcl::TApplication application(argc, argv);
    application.SetTitle(program.Title);
    vcl::TSingleInstance instance(commandName);
    if (!instance.BecomePrimary()) {
        instance.AskPrimaryToShow();
        return 0;
    }
    TMainWindow fmMain(application, mm::DefaultMixerSystem());
    if (application.Terminated()) return application.ExitCode();
    instance.OnShowRequest = [&fmMain] { fmMain.RestoreFromTray(); };
    fmMain.Components().Form().Show();
    return application.Run();
}

} // namespace window
