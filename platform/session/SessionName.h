#pragma once
// What tells one user's desktop session from another's on this machine:
// the user id and the X display. Objects that must be one per user and
// display (the hook block, the running copy's socket) carry it in their name.

#include <string>
#include <string_view>

namespace session {

// "<user id>.<display>", the display without its screen number (":0.1" and
// ":0" are one display) and every character other than letters, digits and
// ".-_:" replaced by '_', so it can stand in a file name; "<user id>"
// without a display.
std::string UserDisplayName(unsigned userId, std::string_view display);
// For this process: its effective user and $DISPLAY.
std::string UserDisplayName();

} // namespace session
