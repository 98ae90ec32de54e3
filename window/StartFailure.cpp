#include "StartFailure.h"

#include "ProgramTexts.h"
#include "platform/vcl/Dialogs.h"

#include <iostream>

namespace window {

void EndForNoSoundCard(vcl::TApplication& application, const char* programName) {
    std::cerr << programName << ": " << NoSoundCardMessage << std::endl;
    vcl::ShowMessage(NoSoundCardMessage);
    application.Terminate(NoSoundCardExitCode);
}

} // namespace window
