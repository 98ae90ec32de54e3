#pragma once
// Root keys, data types and typed values of the settings store.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace registry {

// The two hives the programs use. The machine-wide hive lives in the same
// per-user file as the user's: a non-root user cannot write a machine-wide one.
enum HKEY { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// The name that starts a section header of the hive file.
std::string_view RootKeyName(HKEY root);
// Case-insensitive; nullopt for the hives the programs do not use.
std::optional<HKEY> RootKeyFromName(std::string_view name);

// rdNone: there is no such value. rdUnknown: a value the store does not read
// (binary, multi-string, a number too large, data that does not parse ...).
enum class TRegDataType : std::uint8_t { rdNone, rdUnknown, rdString, rdExpandString, rdInteger };

struct TRegValue {
    TRegDataType Type = TRegDataType::rdUnknown;
    std::uint32_t Integer = 0; // rdInteger: the 32-bit value as stored
    std::string Text;          // rdString, rdExpandString: UTF-8, never expanded

    static TRegValue OfInteger(std::uint32_t value) { return {TRegDataType::rdInteger, value, {}}; }
    static TRegValue OfText(TRegDataType type, std::string text) {
        return {type, 0, std::move(text)};
    }
    bool operator==(const TRegValue&) const = default;
};

} // namespace registry
