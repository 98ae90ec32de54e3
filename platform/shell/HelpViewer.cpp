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
constexpr std::string_view BuildTreeHelp = "help";
constexpr std::string_view InstalledHelp = "../share/korvane/help";
constexpr std::string_view HexDigits = "0123456789ABCDEF";

bool IsPlainPathByte(unsigned char c) {
    return std::isalnum(c) || std::string_view("/-._~").find(char(c)) != std::string_view::npos;
}

std::string ExistingOrEmpty(const fs::path& page) {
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
            url += '%';
            url += HexDigits[byte >> 4];
            url += HexDigits[byte & 0xF];
        }
    }
    return url;
}

bool HelpCommand(const std::string& helpFolder, int command, int data) {
    const std::string page = HelpPagePath(helpFolder, command, data);
    if (page.empty()) return false;
    std::error_code error;
    const fs::path absolute = fs::absolute(page, error).lexically_normal();
    if (error) return false;
    return ShellExecuteSucceeded(ShellExecuteOpen(FileUrl(absolute.string())));
}

std::string FindHelpFolder(const std::string& exeFolder) {
    const std::array candidates{fs::path(exeFolder) / BuildTreeHelp,
                                (fs::path(exeFolder) / InstalledHelp).lexically_normal()};
    for (const fs::path& folder : candidates)
        if (!ExistingOrEmpty(folder / HelpContentsPage).empty()) return folder.string();
    return candidates.front().string();
}

} // namespace shell
