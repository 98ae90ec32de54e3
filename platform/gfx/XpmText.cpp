#include "platform/gfx/Xpm.h"

#include "platform/gfx/GraphicError.h"

#include <string>
#include <vector>

namespace gfx {

namespace {

constexpr std::string_view Xpm2Signature = "! XPM2";

// The string literals of a C array. Literals with only blanks or comments
// between them form one string, as the compiler would join them.
std::vector<std::string> ArrayStrings(std::string_view text) {
    std::vector<std::string> strings;
    std::string current;
    bool pending = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view rest = text.substr(pos);
        if (rest.starts_with("/*")) {
            const std::size_t end = text.find("*/", pos + 2);
            if (end == std::string_view::npos)
                throw EInvalidGraphic("Invalid XPM picture: a comment is not closed");
            pos = end + 2;
        } else if (rest.starts_with("//")) {
            pos = text.find('\n', pos);
        } else if (rest.front() == '"') {
            for (++pos;; ++pos) {
                if (pos >= text.size() || text[pos] == '\n')
                    throw EInvalidGraphic("Invalid XPM picture: a string is not closed");
                if (text[pos] == '"') break;
                if (text[pos] == '\\' && pos + 1 < text.size()) ++pos;
                current += text[pos];
            }
            ++pos;
            pending = true;
        } else {
            if ((rest.front() == ',' || rest.front() == '}') && pending) {
                strings.push_back(std::move(current));
                current.clear();
                pending = false;
            }
            ++pos;
        }
    }
    if (pending) strings.push_back(std::move(current));
    return strings;
}

// One string per non-empty line, after an optional XPM2 signature.
std::vector<std::string> BareLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty() && !(lines.empty() && line.starts_with(Xpm2Signature)))
            lines.emplace_back(line);
        pos = end + 1;
    }
    return lines;
}

} // namespace

TXpmImage LoadXpm(std::string_view text) {
    const bool array = text.find('"') != std::string_view::npos;
    const std::vector<std::string> strings = array ? ArrayStrings(text) : BareLines(text);
    const std::vector<std::string_view> views(strings.begin(), strings.end());
    return ParseXpm(std::span<const std::string_view>(views));
}

} // namespace gfx
