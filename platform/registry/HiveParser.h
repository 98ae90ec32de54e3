#pragma once
// Reads a hive file into entries, one per line, or per value with its
// continuation lines. Nothing is dropped: a line that is not understood is
// kept as an opaque entry, a value that is not understood as rdUnknown.

#include "platform/registry/HiveFormat.h"

#include <optional>
#include <string>

namespace registry {

// nullopt when the first line is not a registry-editor header: the text is
// not a hive file at all.
// The text becomes the store of the entries.
std::optional<TParsedHive> ParseHiveText(std::string text);

} // namespace registry
