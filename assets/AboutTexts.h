#pragma once
// What both editions' about boxes say and send: the warnings when the
// desktop cannot open a link, and the query of the mail link.

namespace assets {

inline constexpr char BrowserFailure[] = "Can't execute default browser";
inline constexpr char EmailerFailure[] = "Can't execute default emailer";
inline constexpr char MailSubjectKey[] = "subj";
inline constexpr char MailSubject[] = "Korvane feedback";
// The caption of the warnings.
inline constexpr char WarningCaption[] = "Warning";

} // namespace assets
