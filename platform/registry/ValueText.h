#pragma once
// The text forms of names and data in a hive file, as the registry editor
// writes and reads them: "quoted" strings with \\ \" \n \r escapes,
// dword:0000002a, and hex(N): comma-separated bytes.

#include "platform/registry/HiveFormat.h"
#include "platform/registry/RegistryTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace registry {

inline constexpr char Quote = '"';

std::string QuoteText(std::string_view text);

struct TQuotedText {
    std::string Text;   // unescaped
    std::size_t Length; // characters read, both quotes included
};
// Reads the quoted text that `text` starts with; nullopt when it has no
// closing quote or holds a \0 escape.
std::optional<TQuotedText> UnquoteText(std::string_view text);

// The data after "=", continuation lines joined. A form the store does not
// read, or data that does not parse, gives an rdUnknown value.
TRegValue ParseValueData(std::string_view data, THiveFormat format);

// The canonical line of a value with its line end; long hex data continues
// on further lines. Throws std::invalid_argument for a name or text that is
// not storable, or a value of a type the store does not write.
std::string FormatValueLine(std::string_view name, const TRegValue& value, THiveFormat format,
                            std::string_view newline);

} // namespace registry
