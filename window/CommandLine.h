#pragma once
// The programs' command line: --help and --version answer and end the
// program before any window exists (so they work without a display); any
// other argument is an error. No toolkit here, so both editions share it.

#include <string>
#include <string_view>

namespace cmdline {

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
// decides. `programName` is the name the user types ("korvane").
TCommandLineOutcome ParseCommandLine(std::string_view programName, std::string_view version,
                                     int argc, const char* const* argv);

// The usage text that --help prints.
std::string UsageText(std::string_view programName);

} // namespace cmdline
