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

// What showing a help page came to: the page asked for (the context's, else
// the contents; empty for a command that asks for none) and the result code
// of ShellResults.h (seFileNotFound when the page is not there).
struct THelpOpening {
    std::string Page;
    int Result = 0;
};

// Shows the page of the command in the browser, through the desktop's opener.
THelpOpening OpenHelp(const std::string& helpFolder, int command, int data);

// The same, true when the page is shown.
bool HelpCommand(const std::string& helpFolder, int command, int data);

// Where a program in `exeFolder` finds its help: beside itself in "help"
// (the build tree), else in "../share/<helpName>/help" (an installed tree).
// The first when neither holds the contents page.
std::string FindHelpFolder(const std::string& exeFolder, std::string_view helpName);

} // namespace shell
