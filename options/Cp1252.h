#pragma once
// Scheme names are UTF-8 in the program and Windows-1252 in the files, one
// byte a character.

#include <string>
#include <string_view>

namespace options {

struct TCp1252Text {
    std::string Bytes;
    // Characters that Windows-1252 has no byte for, and bytes that were no
    // UTF-8: each became one '?'.
    int Replaced = 0;
};

inline constexpr char Cp1252Replacement = '?';

// At most `limit` characters are converted; the rest are left out.
TCp1252Text Cp1252FromUtf8(std::string_view utf8, std::size_t limit = std::string::npos);

// Every byte has a character: the five the code page leaves unassigned
// stand for the control characters of the same number, as on Windows.
std::string Utf8FromCp1252(std::string_view bytes);

} // namespace options
