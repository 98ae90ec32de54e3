/*
 * Gives typed access to a shared hive through a cursor made of a root key, an open path and a
 * read-only flag. Opening a key only moves the cursor; each read looks the value up again in the
 * hive's document, and each write goes through WriteValue to THive::Write. The plain reads raise
 * where the TryRead forms return nullopt. Names and paths are cut at their first zero character
 * before use.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/Hive.h"
#include "platform/registry/HivePath.h"
#include "platform/registry/KeyNames.h"

#include <exception>

namespace registry {
namespace {

constexpr std::uint32_t StoredFalse = 0;
constexpr std::uint32_t StoredTrue = 1;

bool IsString(TRegDataType type) {
    return type == TRegDataType::rdString || type == TRegDataType::rdExpandString;
}

} // namespace

// The path is looked up once, at construction; a later SetHivePath does not change the hive this
// object holds.
TRegistry::TRegistry() : FHive(THive::Shared(HivePath())) {}

TRegistry::TRegistry(std::shared_ptr<THive> hive) : FHive(std::move(hive)) {}

void TRegistry::SetRootKey(HKEY root) {
    // The current path was resolved below the old root and would name a different key under the
    // new one.
    CloseKey();
    FRootKey = root;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    std::string path = ResolveKey(key);
    if (!FHive->Document().KeyExists(FRootKey, path)) {
        if (!canCreate) return false;
        try {
            // A write without a value name stands for the key alone. The cursor moves only after
            // this succeeds, so a failure leaves the previously open key in place.
            FHive->Write({FRootKey, path, std::nullopt, {}});
        } catch (const std::exception&) {
            return false;
        }
    }
    SetCurrentKey(std::move(path), false);
    return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
    std::string path = ResolveKey(key);
    if (!FHive->Document().KeyExists(FRootKey, path)) return false;
    SetCurrentKey(std::move(path), true);
    return true;
}

void TRegistry::CloseKey() {
    FKeyOpen = false;
    FReadOnly = false;
    FCurrentPath.clear();
}

bool TRegistry::KeyExists(std::string_view key) {
    return FHive->Document().KeyExists(FRootKey, ResolveKey(key));
}

bool TRegistry::ValueExists(std::string_view name) {
    return FindValue(name).has_value();
}

TRegDataType TRegistry::GetDataType(std::string_view name) {
    const auto value = FindValue(name);
    return value ? value->Type : TRegDataType::rdNone;
}

std::int32_t TRegistry::ReadInteger(std::string_view name) {
    const auto value = FindValue(name);
    if (!value) throw RegistryError(SRegGetDataFailed, name);
    if (value->Type != TRegDataType::rdInteger) throw RegistryError(SInvalidRegType, name);
    // Stored bits are reinterpreted as signed: 0xFFFFFFFF reads as -1, which WriteInteger stores
    // as 0xFFFFFFFF again.
    return static_cast<std::int32_t>(value->Integer);
}

bool TRegistry::ReadBool(std::string_view name) {
    return ReadInteger(name) != 0;
}

std::string TRegistry::ReadString(std::string_view name) {
    const auto value = FindValue(name);
    if (!value) return {};
    if (!IsString(value->Type)) throw RegistryError(SInvalidRegType, name);
    return value->Text;
}

std::optional<std::int32_t> TRegistry::TryReadInteger(std::string_view name) {
    const auto value = FindValue(name);
    if (!value || value->Type != TRegDataType::rdInteger) return std::nullopt;
    return static_cast<std::int32_t>(value->Integer);
}

std::optional<bool> TRegistry::TryReadBool(std::string_view name) {
    const auto value = TryReadInteger(name);
    if (!value) return std::nullopt;
    return *value != 0;
}

std::optional<std::string> TRegistry::TryReadString(std::string_view name) {
    const auto value = FindValue(name);
    // A missing value is an empty string here, not nullopt; nullopt is kept for a value of another
    // type.
    if (!value) return std::string();
    if (!IsString(value->Type)) return std::nullopt;
    return value->Text;
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
    WriteValue(name, TRegValue::OfInteger(static_cast<std::uint32_t>(value)));
}

void TRegistry::WriteBool(std::string_view name, bool value) {
    WriteValue(name, TRegValue::OfInteger(value ? StoredTrue : StoredFalse));
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    // Cut at the first zero character, since a string value cannot hold one.
    WriteValue(name, TRegValue::OfText(TRegDataType::rdString, std::string(UpToNul(value))));
}

void TRegistry::WriteExpandString(std::string_view name, std::string_view value) {
    WriteValue(name, TRegValue::OfText(TRegDataType::rdExpandString, std::string(UpToNul(value))));
}

// A path from the root, or from the open key when it does not start with a
// backslash; it ends at a zero character, as the platform's calls take it.
std::string TRegistry::ResolveKey(std::string_view key) const {
    key = UpToNul(key);
    // With "A\B" open, "C" gives "A\B\C" and "\C" gives "C". An empty key gives the open key
    // itself, and with no key open every path counts from the root.
    const bool fromRoot = key.starts_with(KeySeparator) || !FKeyOpen;
    std::string path = fromRoot ? std::string() : FCurrentPath;
    for (std::string_view name : SplitKeyPath(key)) {
        if (!path.empty()) path += KeySeparator;
        path += name;
    }
    return path;
}

std::optional<TRegValue> TRegistry::FindValue(std::string_view name) {
    // Without this check a closed object would search the root itself, because its current path is
    // empty.
    if (!FKeyOpen) return std::nullopt;
    return FHive->Document().FindValue(FRootKey, FCurrentPath, UpToNul(name));
}

void TRegistry::WriteValue(std::string_view name, const TRegValue& value) {
    name = UpToNul(name);
    // Refused before the hive is touched, with the same exception as a failed write, so callers
    // have one failure to handle.
    if (!FKeyOpen || FReadOnly) throw RegistryError(SRegSetDataFailed, name);
    try {
        FHive->Write({FRootKey, FCurrentPath, std::string(name), value});
    } catch (const std::exception&) {
        throw RegistryError(SRegSetDataFailed, name);
    }
}

std::optional<std::string> SettingsWriteProblem() {
    return THive::Shared(HivePath())->WriteProblem();
}

// The one place where a key becomes open; callers check or create the key first.
void TRegistry::SetCurrentKey(std::string path, bool readOnly) {
    FKeyOpen = true;
    FReadOnly = readOnly;
    FCurrentPath = std::move(path);
}

} // namespace registry
