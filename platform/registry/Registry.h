#pragma once
// The registry object of the component framework: set a root key, open a
// key, read and write its typed values, close it. Every access in the
// programs uses a fresh object, so construction is cheap and nothing stays
// open between accesses.
//
// Key paths are backslash-separated; one that starts with a backslash is
// taken from the root, any other from the open key, as the framework does.
// Key and value names compare without regard to case and keep the spelling
// they were first written with.

#include "platform/registry/RegistryErrors.h"
#include "platform/registry/RegistryTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace registry {

class THive;

class TRegistry {
public:
    // On the process-wide hive at HivePath().
    TRegistry();
    explicit TRegistry(std::shared_ptr<THive> hive);

    HKEY RootKey() const { return FRootKey; }
    // Closes the open key.
    void SetRootKey(HKEY root);
    // The open key's path below the root; empty when none is open.
    const std::string& CurrentPath() const { return FCurrentPath; }

    // Opens the key, creating it (non-volatile, written to the file at once)
    // when it is missing and `canCreate` is set. False when it is missing
    // and not created, or cannot be created; the open key then stays.
    bool OpenKey(std::string_view key, bool canCreate);
    // Opens an existing key for reading; writes to it fail.
    bool OpenKeyReadOnly(std::string_view key);
    void CloseKey();

    bool KeyExists(std::string_view key);
    bool ValueExists(std::string_view name);
    // rdNone when there is no such value or no key is open.
    TRegDataType GetDataType(std::string_view name);

    // Raise ERegistryException when the value is missing ("Failed to get
    // data for '%s'") or of another type ("Invalid data type for '%s'").
    std::int32_t ReadInteger(std::string_view name);
    // True for any non-zero integer.
    bool ReadBool(std::string_view name);
    // A missing value reads as "" without failure; REG_SZ and REG_EXPAND_SZ
    // read unexpanded; any other type raises.
    std::string ReadString(std::string_view name);

    // The same rules, with nullopt where the reads above raise.
    std::optional<std::int32_t> TryReadInteger(std::string_view name);
    std::optional<bool> TryReadBool(std::string_view name);
    std::optional<std::string> TryReadString(std::string_view name);

    // Every failure (no key open, a read-only key, a folder or disk that
    // refuses the file) raises ERegistryException "Failed to set data for '%s'".
    void WriteInteger(std::string_view name, std::int32_t value);
    // Written as 0 or 1.
    void WriteBool(std::string_view name, bool value);
    void WriteString(std::string_view name, std::string_view value);
    void WriteExpandString(std::string_view name, std::string_view value);

private:
    std::string ResolveKey(std::string_view key) const;
    std::optional<TRegValue> FindValue(std::string_view name);
    void WriteValue(std::string_view name, const TRegValue& value);
    void SetCurrentKey(std::string path, bool readOnly);

    std::shared_ptr<THive> FHive;
    HKEY FRootKey = HKEY_CURRENT_USER;
    bool FKeyOpen = false;
    bool FReadOnly = false;
    std::string FCurrentPath;
};

// Checked once at start-up: why the existing settings file cannot be
// written, as text for the user; nullopt when it can, or there is none yet.
std::optional<std::string> SettingsWriteProblem();

} // namespace registry
