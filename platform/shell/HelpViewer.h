#pragma once
// The help: a folder of HTML pages, "index.html" for the contents and
// "context-<n>.html" for context number n, shown in the desktop's browser.

#include <string>
#include <string_view>

namespace shell {

// Help commands of the programs.
inline constexpr int HELP_CONTEXT = 1;  // data: the context number
inline constexpr int HELP_CONTENTS = 3; // data: not used

inline constexpr std::string_view HelpContentsPage = "index.html";

// The page's file name for a context number.
std::string HelpContextPage(int context);

// The page a help command shows: the context's page, or the contents when the
// context has none; empty for another command or when the page is missing.
std::string HelpPagePath(const std::string& helpFolder, int command, int data);

// A file:// address for an absolute path, with the bytes that are not plain
// path characters percent-encoded.
std::string FileUrl(std::string_view absolutePath);

// Shows the page of the command in the browser, through the desktop's opener.
// False when there is no page to show or the opener could not be started.
bool HelpCommand(const std::string& helpFolder, int command, int data);

// Where a program in `exeFolder` finds its help: beside itself in "help"
// (the build tree), else in "../share/korvane/help" (an installed tree). The
// first when neither holds the contents page.
std::string FindHelpFolder(const std::string& exeFolder);

} // namespace shell
