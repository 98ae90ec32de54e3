#pragma once
// Starting another program from the menu or the tray, and the help pages.

#include "platform/vcl/Application.h"

#include <string>
#include <string_view>

namespace window {

// Opens `command` through the shell; a failure shows "Can't execute", the
// command, a line break and what went wrong, in the information box.
void LaunchApplication(const std::string& command);

// The help is a folder of pages beside the program (or where it is
// installed under share/<helpName>/help), opened by the application's help
// command. A page that cannot be shown says so in a warning naming it.
void UseHelpPages(vcl::TApplication& application, std::string_view helpName);

} // namespace window
