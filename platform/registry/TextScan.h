#pragma once
// Small scanning steps shared by the hive file's readers. Only spaces and
// tabs count as blanks, as in the registry editor.

#include "platform/registry/KeyNames.h"

#include <algorithm>
#include <string_view>

namespace registry {

inline constexpr std::string_view Blanks = " \t";
inline constexpr char CommentStart = ';';

inline std::string_view TrimLeft(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    return text;
}

inline std::string_view TrimRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(Blanks);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

inline std::string_view Trim(std::string_view text) {
    return TrimRight(TrimLeft(text));
}

// Nothing but blanks, or blanks and a comment.
// Only blanks and line ends.
inline bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

inline bool IsBlankOrComment(std::string_view text) {
    text = TrimLeft(text);
    return text.empty() || text.front() == CommentStart;
}

inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

inline bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace registry
