#pragma once
// The maker's web site and support mail, as both about boxes open them.
// A failure is told in a warning and the box stays open.

namespace window {

inline constexpr char BrowserFailure[] = "Can't execute default browser";
inline constexpr char EmailerFailure[] = "Can't execute default emailer";
inline constexpr char MailSubjectKey[] = "subj";
inline constexpr char MailSubject[] = "Korvane feedback";

void OpenWebSite();
// A new mail to the support address, subject "Korvane feedback".
void OpenSupportMail();

} // namespace window
