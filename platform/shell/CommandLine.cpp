// Command-line splitting; the rules are in the header.

#include "platform/shell/CommandLine.h"

namespace shell {

namespace {

constexpr char Quote = '"';
constexpr char Backslash = '\\';

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from whether word is empty, so a pair of quotes with nothing between them still
    // yields an empty word.
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        if (c == Backslash) {
            std::size_t run = 1;
            while (i + run < commandLine.size() && commandLine[i + run] == Backslash)
                ++run;
            const bool beforeQuote = i + run < commandLine.size() && commandLine[i + run] == Quote;
            // With three backslashes before a quote, one backslash is added and the quote becomes
            // text. With two, one backslash is added and the quote is left for the next pass to
            // handle.
            word.append(beforeQuote ? run / 2 : run, Backslash);
            inWord = true;
            i += run - 1;
            // An odd run escapes the quote that follows: it is taken literally.
            if (beforeQuote && run % 2 == 1) {
                word += Quote;
                ++i;
            }
        } else if (c == Quote) {
            inWord = true;
            // Quoting stays on after a doubled quote: of four quotes in a row, the first opens,
            // the middle two give one character and the last closes.
            if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == Quote) {
                word += Quote;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (IsBlank(c) && !quoted) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // A quote left open ends with the text, and what was gathered still counts as a word.
    if (inWord) words.push_back(std::move(word));
    return words;
}

} // namespace shell
