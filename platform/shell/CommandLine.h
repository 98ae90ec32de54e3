#pragma once
// Splitting a command line into the words of a program's argument vector, by
// the rules of the C runtime the configured commands were written for: blanks
// (spaces and tabs) separate words; double quotes group blanks into a word and
// are dropped; inside quotes two double quotes give one. Backslashes are
// literal except before a double quote: 2n backslashes and a quote give n
// backslashes and a grouping quote, 2n+1 give n backslashes and a literal
// quote. Nothing else is interpreted: no variables, no patterns, no operators.

#include <string>
#include <string_view>
#include <vector>

namespace shell {

std::vector<std::string> SplitCommandLine(std::string_view commandLine);

} // namespace shell
