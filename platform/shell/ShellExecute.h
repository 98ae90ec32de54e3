#pragma once
// The two ways the programs start something else: "open" on a document,
// address or program, and running a command line. Neither goes through a
// shell nor waits for what it started; both return the codes of
// ShellResults.h.

#include "platform/shell/ShellResults.h"

#include <string_view>

namespace shell {

// The desktop's opener, given a document, folder or address.
inline constexpr std::string_view DesktopOpener = "xdg-open";

// "open" on `file`, taken as one name (blanks and semicolons included):
// - a program on PATH, or a path to an executable file: started directly,
//   with no arguments;
// - an existing file that is not executable, a folder, or an address
//   ("https://...", "mailto:..."): given to the desktop's opener
//   (seNoAssoc when it is not installed);
// - the Windows mixer or control panel commands, when no program of that
//   name exists: their desktop stand-in (seFileNotFound when none exists);
// - any other name with blanks: run as a command line, so that a configured
//   "pavucontrol --tab=3" works;
// - else seFileNotFound, or sePathNotFound when its folder is missing.
// seStarted when something was started.
int ShellExecuteOpen(std::string_view file);

// Runs a command line: split into words (CommandLine.h), the first is the
// program (found as FindProgram does), all of them its argument vector. The
// Windows control panel and mixer commands map to their stand-ins when no
// program of that name exists. seStarted, or the code of the failure.
int WinExec(std::string_view commandLine);

} // namespace shell
