// The library's face to the programs that load it: exactly its two
// exports, and no Qt among the libraries it needs.

#include "HookLibraryFixture.h"

#include <set>
#include <sstream>

namespace krvhook::test {
namespace {

constexpr auto ToolTimeout = std::chrono::seconds(10);

std::vector<std::string> LinesOf(const std::vector<std::string>& tool) {
    support::TRunningProgram program(tool);
    std::vector<std::string> lines;
    while (const std::optional<std::string> line = program.ReadLine(ToolTimeout))
        lines.push_back(*line);
    // A failed exit is recorded without leaving the function, so the lines read so far still reach
    // the caller.
    EXPECT_EQ(program.WaitForExit(ToolTimeout), 0) << tool.front();
    return lines;
}

// The symbol's name ends a line of nm: "0000000000001139 T KeyboardProc" gives "KeyboardProc". A
// line without words gives an empty string.
std::string LastWord(const std::string& line) {
    std::istringstream words(line);
    std::string word, last;
    while (words >> word)
        last = word;
    return last;
}

TEST(HookLibraryFile, ExportsOnlyKeyboardProcAndSetMainHandleAndNeedsNoQt) {
    std::set<std::string> exports;
    for (const std::string& line : LinesOf({"nm", "-D", "--defined-only", KORVANE_HOOK_LIBRARY}))
        exports.insert(LastWord(line));
    // Comparing whole sets fails on a missing name and on an extra one alike, whatever order nm
    // prints them in. A mangled C++ name would not match either.
    EXPECT_EQ(exports, (std::set<std::string>{"KeyboardProc", "SetMainHandle"}));

    for (const std::string& line : LinesOf({"objdump", "-p", KORVANE_HOOK_LIBRARY})) {
        if (line.find("NEEDED") != std::string::npos) {
            EXPECT_EQ(line.find("Qt"), std::string::npos) << line;
        }
    }
}

} // namespace
} // namespace krvhook::test
