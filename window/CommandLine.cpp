#include "CommandLine.h"

namespace cmdline {
namespace {

constexpr std::string_view HelpOptions[] = {"-h", "--help"};
constexpr std::string_view VersionOptions[] = {"-V", "--version"};

template <std::size_t Count>
bool IsOneOf(std::string_view argument, const std::string_view (&options)[Count]) {
    for (const std::string_view option : options)
        if (argument == option) return true;
    return false;
}

TCommandLineOutcome Answer(std::string text) {
    return {false, 0, std::move(text), false};
}

TCommandLineOutcome Refuse(std::string_view programName, std::string problem) {
    std::string text = std::string(programName) + ": " + problem + "\n" + UsageText(programName);
    return {false, UsageErrorExitCode, std::move(text), true};
}

} // namespace

std::string UsageText(std::string_view programName) {
    const std::string name(programName);
    return "Usage: " + name + " [OPTION]\n" +
           "A desktop volume control in the system tray. Settings are made in its window.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n";
}

TCommandLineOutcome ParseCommandLine(std::string_view programName, std::string_view version,
                                     int argc, const char* const* argv) {
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const std::string_view argument = argv[i];
        if (IsOneOf(argument, HelpOptions)) return Answer(UsageText(programName));
        if (IsOneOf(argument, VersionOptions))
            return Answer(std::string(programName) + " " + std::string(version) + "\n");
        if (argument.starts_with('-') && argument.size() > 1)
            return Refuse(programName, "unknown option '" + std::string(argument) + "'");
        return Refuse(programName, "unexpected argument '" + std::string(argument) + "'");
    }
    return {};
}

} // namespace cmdline
