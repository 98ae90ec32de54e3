// Help pages by command and context, and their addresses for the browser.

#include "platform/shell/HelpViewer.h"

#include "platform/shell/ShellExecute.h"

#include <array>
#include <cctype>
#include <filesystem>

namespace shell {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view FileScheme = "file://";
constexpr std::string_view HelpFolderName = "help";
constexpr std::string_view InstalledShare = "../share";
constexpr std::string_view HexDigits = "0123456789ABCDEF";

// The slash stays plain because whole paths are encoded here. The parameter is unsigned since
// isalnum is undefined for negative character values.
bool IsPlainPathByte(unsigned char c) {
    return std::isalnum(c) || std::string_view("/-._~").find(char(c)) != std::string_view::npos;
}

std::string ExistingOrEmpty(const fs::path& page) {
    // Passing an error code makes a folder that cannot be examined give an empty result instead of
    // an exception.
    std::error_code ignored;
    return fs::is_regular_file(page, ignored) ? page.string() : std::string();
}

} // namespace

std::string HelpContextPage(int context) {
    return "context-" + std::to_string(context) + ".html";
}

std::string HelpPagePath(const std::string& helpFolder, int command, int data) {
    const fs::path folder(helpFolder);
    if (command == HELP_CONTEXT) {
        std::string page = ExistingOrEmpty(folder / HelpContextPage(data));
        if (!page.empty()) return page;
    } else if (command != HELP_CONTENTS) {
        return {};
    }
    return ExistingOrEmpty(folder / HelpContentsPage);
}

std::string FileUrl(std::string_view absolutePath) {
    std::string url(FileScheme);
    for (const char c : absolutePath) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsPlainPathByte(byte)) {
            url += c;
        } else {
            // Works byte by byte: a blank, 0x20, becomes %20, and a two-byte UTF-8 letter becomes
            // two escapes.
            url += '%';
            url += HexDigits[byte >> 4];
            url += HexDigits[byte & 0xF];
        }
    }
    return url;
}

THelpOpening OpenHelp(const std::string& helpFolder, int command, int data) {
    if (command != HELP_CONTEXT && command != HELP_CONTENTS) return {};
    std::error_code error;
    // FileUrl needs a path with its leading slash, so a relative help folder is first resolved
    // against the current directory.
    const fs::path folder = fs::absolute(helpFolder, error).lexically_normal();
    const std::string asked =
        (folder / (command == HELP_CONTEXT ? HelpContextPage(data) : std::string(HelpContentsPage)))
            .string();
    // HelpPagePath may settle for the contents, so the page opened can differ from the one asked
    // for, which is reported only when no page is found. A failed absolute path leaves page empty
    // and ends the same way.
    const std::string page = error ? std::string() : HelpPagePath(folder.string(), command, data);
    if (page.empty()) return {asked, seFileNotFound};
    return {page, ShellExecuteOpen(FileUrl(page))};
}

bool HelpCommand(const std::string& helpFolder, int command, int data) {
    return ShellExecuteSucceeded(OpenHelp(helpFolder, command, data).Result);
}

std::string FindHelpFolder(const std::string& exeFolder, std::string_view helpName) {
    // Normalising works on the text alone: "/opt/bin/../share/x/help" becomes "/opt/share/x/help"
    // without looking at links.
    const std::array candidates{
        fs::path(exeFolder) / HelpFolderName,
        (fs::path(exeFolder) / InstalledShare / helpName / HelpFolderName).lexically_normal()};
    // A folder counts only if it holds the contents page, so an empty "help" beside the program
    // does not hide the installed one.
    for (const fs::path& folder : candidates)
        if (!ExistingOrEmpty(folder / HelpContentsPage).empty()) return folder.string();
    return candidates.front().string();
}

} // namespace shell
