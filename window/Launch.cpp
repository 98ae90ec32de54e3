/*
 * Both functions hand something to the desktop shell and turn a failed result into a message to
 * the user, so no error reaches the caller as an exception or code.
 */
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

void UseHelpPages(vcl::TApplication& application, std::string_view helpName) {
    application.HelpFile = shell::FindHelpFolder(vcl::TApplication::ExeFolder(), helpName);
    // The handler holds the application by reference and reads HelpFile at each call, so a later
    // change of folder takes effect.
    application.OnHelp = [&application](int command, int data) {
        const shell::THelpOpening opening = shell::OpenHelp(application.HelpFile, command, data);
        if (shell::ShellExecuteSucceeded(opening.Result)) return true;
        // With no page to name, the failure shows no box and only the false return reports it.
        if (!opening.Page.empty())
            vcl::MessageBox(std::string(HelpFailureText) + opening.Page + LineBreak +
                                std::string(shell::ShellErrorText(opening.Result)),
                            application.Title(), vcl::TMessageKind::Warning);
        return false;
    };
}

} // namespace window
