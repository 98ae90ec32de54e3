#pragma once
// A hive file held entry by entry. Every entry keeps the text it was read
// with, so comments, spacing, unknown keys and values of unknown types
// survive a rewrite. A changed value is rewritten in place in the canonical
// form; a new value goes after the last value of its key; a new key goes at
// the end of the file.

#include "platform/registry/HiveFormat.h"
#include "platform/registry/RegistryTypes.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

class THiveDocument {
public:
    // An empty hive as the program starts a new file.
    THiveDocument();
    // nullopt when the text is not a hive file at all.
    static std::optional<THiveDocument> Parse(std::string_view text);

    std::string Text() const;

    // `subkey` is the key's names below the root joined by backslashes, ""
    // for the root itself. A key exists when it has a section of its own or
    // is the parent of one.
    bool KeyExists(HKEY root, std::string_view subkey) const;
    // nullptr when there is no such value.
    const TRegValue* FindValue(HKEY root, std::string_view subkey, std::string_view name) const;

    // Both answer whether the document changed, and throw
    // std::invalid_argument for a name or text that the file cannot hold.
    bool CreateKey(HKEY root, std::string_view subkey);
    bool SetValue(HKEY root, std::string_view subkey, std::string_view name,
                  const TRegValue& value);

private:
    struct TKeyIndex {
        std::string Path;         // as first written, root included
        std::size_t InsertAt = 0; // after the last value of the key's last section
        // The key's value entries in file order; of two with one name the
        // later counts. Searched, not hashed: a key holds few values, and a
        // large file stays small in memory.
        std::vector<std::size_t> Values;
    };
    // Keys with a section of their own, by folded path. A parent without one
    // is found as the start of a longer path, so a deep key costs its path
    // once, not once for every parent.
    using TKeyMap = std::map<std::string, TKeyIndex, std::less<>>;

    explicit THiveDocument(TParsedHive parsed);
    void Reindex();
    TKeyIndex& IndexKey(const std::string& path);
    const TKeyIndex* FindKey(HKEY root, std::string_view subkey) const;
    bool IsParentOfKey(const std::string& foldedPath) const;
    // The entry of the key's value of that name, when it has one.
    std::optional<std::size_t> FindEntry(const TKeyIndex& key, std::string_view name) const;
    std::string SpelledPath(HKEY root, std::string_view subkey) const;
    // Inserts before `at`, moving the indexed entries from there on by one.
    void InsertEntry(std::size_t at, THiveEntry entry);

    TParsedHive FHive;
    TKeyMap FKeys;
};

} // namespace registry
