/*
 * Reports the missing sound card on standard error, then in a box, and then terminates the
 * application with NoSoundCardExitCode.
 */
#include "StartFailure.h"

#include "ProgramTexts.h"
#include "platform/vcl/Dialogs.h"

#include <cstdio>

namespace window {

void EndForNoSoundCard(vcl::TApplication& application, const char* programName) {
    std::fprintf(stderr, "%s: %s\n", programName, NoSoundCardMessage);
    vcl::ShowMessage(NoSoundCardMessage);
    application.Terminate(NoSoundCardExitCode);
}

} // namespace window
