#pragma once
// The registry-editor file format: its two header lines, the platform's
// numbers of the value types it stores in hex form, and the entries a file
// is read into.

#include "platform/registry/RegistryTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// Version5 files hold expandable strings as UTF-16LE, Regedit4 files as bytes.
enum class THiveFormat { Version5, Regedit4 };

inline constexpr std::string_view Version5Header = "Windows Registry Editor Version 5.00";
inline constexpr std::string_view Regedit4Header = "REGEDIT4";
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The numbers in "hex(N):".
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_DWORD = 4;

enum class TEntryKind : std::uint8_t { Opaque, Section, Value };

// A piece of a document's text store, by offsets: the store may grow and
// move. A file is at most a few megabytes, so 32 bits hold any offset.
struct TSpan {
    std::uint32_t At = 0;
    std::uint32_t Size = 0;
    std::uint32_t End() const { return At + Size; }
};

// Every piece of an entry is a span of the store that holds the file's
// text, most of them inside the entry's own lines: a file of many short
// lines costs a few bytes more per line than its text, not three strings.
struct THiveEntry {
    // The entry's lines exactly as they stand in the file, line ends included.
    TSpan Text{};
    // Section: the root and key names as written, joined by backslashes;
    // empty for a key the store does not keep (another hive, a deletion).
    // Value: the name as written and unescaped; empty for the default value.
    TSpan Name{};
    // Value: the text of the value (TRegValue::Text).
    TSpan Data{};
    std::uint32_t Integer = 0; // Value: TRegValue::Integer
    TEntryKind Kind = TEntryKind::Opaque;
    TRegDataType Type = TRegDataType::rdUnknown;
    // Value: false for a deletion line ("Name"=-).
    bool HasValue = false;
};

struct TParsedHive {
    THiveFormat Format = THiveFormat::Version5;
    std::string Newline = "\n"; // the header line's, used for every line written
    // The file's text, then the names and data that do not stand in their
    // lines as they are read (escaped, joined or converted).
    std::string Store;
    std::size_t ReadSize = 0; // the file's text, at the start of Store
    std::vector<THiveEntry> Entries;
};

} // namespace registry
