#include "Launch.h"

#include "ProgramTexts.h"
#include "platform/shell/HelpViewer.h"
#include "platform/shell/ShellExecute.h"
#include "platform/shell/ShellResults.h"
#include "platform/vcl/Dialogs.h"

namespace window {

void LaunchApplication(const std::string& command) {
    const int result = shell::ShellExecuteOpen(command);
    if (shell::ShellExecuteSucceeded(result)) return;
    vcl::ShowInformation("Can't execute " + command + LineBreak +
                         std::string(shell::ShellErrorText(result)));
}

void UseHelpPages(vcl::TApplication& application) {
    application.HelpFile = shell::FindHelpFolder(vcl::TApplication::ExeFolder());
    application.OnHelp = [&application](int command, int data) {
        return shell::HelpCommand(application.HelpFile, command, data);
    };
}

} // namespace window
