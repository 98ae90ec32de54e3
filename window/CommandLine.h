#pragma once
// The programs' command line: --help and --version answer and end the
// program before any window exists (so they work without a display); any
// other argument is an error. No toolkit here, so both editions share it.

#include <string>
#include <string_view>

namespace cmdline {

// What the program says about itself.
struct TProgramTexts {
    std::string_view Name;    // as the user types it ("korvane")
    std::string_view Version; // as its about box names it
    std::string_view Summary; // the usage's line under "Usage:"
    // The package the program comes with, when its version is another.
    std::string_view PackageVersion = {};
};

// What the program does after reading its arguments.
struct TCommandLineOutcome {
    bool Run = true;            // go on and start the program
    int ExitCode = 0;           // when not Run: the code to end with
    std::string Output;         // when not Run: the text to print
    bool ToErrorOutput = false; // print Output on standard error, not standard output
};

// Exit code for a command line the program cannot take (as getopt users do).
constexpr int UsageErrorExitCode = 2;

// Reads argv[1..argc-1] in order; the first option that answers or fails
// decides.
TCommandLineOutcome ParseCommandLine(const TProgramTexts& program, int argc,
                                     const char* const* argv);

// The usage text that --help prints.
std::string UsageText(const TProgramTexts& program);
// The text that --version prints.
std::string VersionText(const TProgramTexts& program);

} // namespace cmdline
