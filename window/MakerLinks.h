#pragma once
// The maker's web site and support mail, as both about boxes open them.
// A failure is told in a warning and the box stays open.

namespace window {

void OpenWebSite();
// A new mail to the support address, subject "Korvane feedback".
void OpenSupportMail();

} // namespace window
