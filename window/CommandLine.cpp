/*
 * Turns the arguments into one outcome for the caller to act on; nothing is printed and the
 * process is not ended here. The first argument settles it: help and version give their text with
 * exit code 0, and anything else gives a problem line followed by the usage. With no arguments the
 * default outcome stands, which lets the program run.
 */
#include "CommandLine.h"

namespace cmdline {
namespace {

constexpr std::string_view HelpOptions[] = {"-h", "--help"};
constexpr std::string_view VersionOptions[] = {"-V", "--version"};
// The package both programs come in.
constexpr std::string_view PackageName = "Korvane";

template <std::size_t Count>
bool IsOneOf(std::string_view argument, const std::string_view (&options)[Count]) {
    for (const std::string_view option : options)
        if (argument == option) return true;
    return false;
}

TCommandLineOutcome Answer(std::string text) {
    return {false, 0, std::move(text), false};
}

// For the name korvane and the argument -x the text is "korvane: unknown option '-x'", a newline,
// then the usage.
TCommandLineOutcome Refuse(const TProgramTexts& program, std::string problem) {
    std::string text = std::string(program.Name) + ": " + problem + "\n" + UsageText(program);
    return {false, UsageErrorExitCode, std::move(text), true};
}

} // namespace

std::string UsageText(const TProgramTexts& program) {
    return "Usage: " + std::string(program.Name) + " [OPTION]\n" + std::string(program.Summary) +
           "\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n";
}

std::string VersionText(const TProgramTexts& program) {
    std::string text = std::string(program.Name) + " " + std::string(program.Version) + "\n";
    if (!program.PackageVersion.empty())
        text += "Part of " + std::string(PackageName) + " " + std::string(program.PackageVersion) +
                "\n";
    return text;
}

TCommandLineOutcome ParseCommandLine(const TProgramTexts& program, int argc,
                                     const char* const* argv) {
    // Reading starts at 1, after the program's own name; a null argv or entry counts as no
    // argument.
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const std::string_view argument = argv[i];
        if (IsOneOf(argument, HelpOptions)) return Answer(UsageText(program));
        if (IsOneOf(argument, VersionOptions)) return Answer(VersionText(program));
        // A lone "-" is refused as an argument, while "--" is long enough to be refused as an
        // option.
        if (argument.starts_with('-') && argument.size() > 1)
            return Refuse(program, "unknown option '" + std::string(argument) + "'");
        return Refuse(program, "unexpected argument '" + std::string(argument) + "'");
    }
    return {};
}

} // namespace cmdline
