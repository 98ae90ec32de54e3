#include "MakerLinks.h"

#include "assets/AboutSettings.h"
#include "platform/shell/MailUrl.h"
#include "platform/shell/ShellExecute.h"
#include "platform/vcl/Dialogs.h"

#include <string>

namespace window {
namespace {

constexpr const char* WarningCaption = "Warning";

void OpenOrWarn(const std::string& address, const char* failure) {
    if (!shell::ShellExecuteSucceeded(shell::ShellExecuteOpen(address)))
        vcl::MessageBox(failure, WarningCaption, vcl::TMessageKind::Warning,
                        vcl::TMessageButtons::Ok);
}

} // namespace

void OpenWebSite() {
    OpenOrWarn(std::string(assets::WebSite), BrowserFailure);
}

void OpenSupportMail() {
    OpenOrWarn(shell::MailtoUrl(assets::SupportMail, MailSubjectKey, MailSubject), EmailerFailure);
}

} // namespace window
