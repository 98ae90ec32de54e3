// How a command line becomes an argument vector: blanks, quotes and
// backslashes as the configured commands were written for, nothing else.

#include "platform/shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using shell::SplitCommandLine;
using Words = std::vector<std::string>;

struct TSplitCase {
    const char* Line;
    Words Expected;
};

class SplitCommandLineTest : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitCommandLineTest, GivesTheWordsOfTheLine) {
    EXPECT_EQ(SplitCommandLine(GetParam().Line), GetParam().Expected) << GetParam().Line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLineTest,
    ::testing::Values(TSplitCase{"", {}}, TSplitCase{" \t ", {}},
                      TSplitCase{"rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl",
                                 {"rundll32.exe", "shell32.dll,Control_RunDLL", "mmsys.cpl"}},
                      // Runs of blanks, leading and trailing blanks separate only.
                      TSplitCase{"  a \t b  ", {"a", "b"}},
                      // Quotes group blanks into one word and are dropped, also mid-word.
                      TSplitCase{"\"C:\\Program Files\\mixer.exe\" -x",
                                 {"C:\\Program Files\\mixer.exe", "-x"}},
                      TSplitCase{"a\"b c\"d e", {"ab cd", "e"}},
                      // An empty pair of quotes is an empty word; an open quote runs to the end.
                      TSplitCase{"a \"\" b", {"a", "", "b"}}, TSplitCase{"a \"b c", {"a", "b c"}},
                      // Two quotes inside quotes give one quote.
                      TSplitCase{"\"say \"\"hi\"\"\"", {"say \"hi\""}},
                      // Backslashes are literal except before a quote.
                      TSplitCase{"C:\\dir\\prog.exe", {"C:\\dir\\prog.exe"}},
                      TSplitCase{"a\\\"b", {"a\"b"}},          // \"  -> literal quote
                      TSplitCase{"\"a\\\\\" b", {"a\\", "b"}}, // \\" -> backslash, quote closes
                      TSplitCase{"a\\\\\\\"b", {"a\\\"b"}},    // \\\" -> backslash and quote
                      // Nothing a shell would interpret is touched.
                      TSplitCase{"prog $HOME '*' a;b `id` |x >y",
                                 {"prog", "$HOME", "'*'", "a;b", "`id`", "|x", ">y"}}));

} // namespace
