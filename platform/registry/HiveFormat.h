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

enum class TEntryKind { Opaque, Section, Value };

struct THiveEntry {
    TEntryKind Kind = TEntryKind::Opaque;
    // The entry's lines exactly as they stand in the file, line ends included.
    std::string Text;
    // Section: the root and key names as written, joined by backslashes;
    // empty for a key the store does not keep (another hive, a deletion).
    // Value: the name as written and unescaped; empty for the default value.
    std::string Name;
    // Value: nullopt for a deletion line ("Name"=-).
    std::optional<TRegValue> Value;

    static THiveEntry Opaque(std::string text) {
        return {TEntryKind::Opaque, std::move(text), {}, {}};
    }
    static THiveEntry Section(std::string text, std::string keyPath) {
        return {TEntryKind::Section, std::move(text), std::move(keyPath), {}};
    }
    static THiveEntry ValueLine(std::string text, std::string name, TRegValue value) {
        return {TEntryKind::Value, std::move(text), std::move(name), std::move(value)};
    }
};

struct TParsedHive {
    THiveFormat Format = THiveFormat::Version5;
    std::string Newline = "\n"; // the header line's, used for every line written
    std::vector<THiveEntry> Entries;
};

} // namespace registry
