/*
 * Both public functions build an address and pass it to one helper, which asks the shell to open
 * it and shows the given failure text if that fails; nothing is returned, so callers cannot tell.
 */
#include "MakerLinks.h"

#include "assets/AboutSettings.h"
#include "assets/AboutTexts.h"
#include "platform/shell/MailUrl.h"
#include "platform/shell/ShellExecute.h"
#include "platform/vcl/Dialogs.h"

#include <string>

namespace window {
namespace {

void OpenOrWarn(const std::string& address, const char* failure) {
    if (!shell::ShellExecuteSucceeded(shell::ShellExecuteOpen(address)))
        vcl::MessageBox(failure, assets::WarningCaption, vcl::TMessageKind::Warning,
                        vcl::TMessageButtons::Ok);
}

} // namespace

void OpenWebSite() {
    OpenOrWarn(std::string(assets::WebSite), assets::BrowserFailure);
}

void OpenSupportMail() {
    // The mailto address carries the subject as a key and value pair.
    OpenOrWarn(shell::MailtoUrl(assets::SupportMail, assets::MailSubjectKey, assets::MailSubject),
               assets::EmailerFailure);
}

} // namespace window
