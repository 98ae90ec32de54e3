#pragma once
// A hive file held entry by entry. Every entry keeps the text it was read
// with, so comments, spacing, unknown keys and values of unknown types
// survive a rewrite. A changed value is rewritten in place in the canonical
// form; a new value goes after the last value of its key; a new key goes at
// the end of the file.

#include "platform/registry/HiveFormat.h"
#include "platform/registry/KeyNames.h"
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
    // A value entry: one of the file's, or one inserted before entry `Entry`
    // (the `Inserted`th there). New values go beside the file's entries, not
    // between them, so no entry ever moves and an insertion costs no more
    // in a large file than in a small one.
    struct TValueRef {
        static constexpr std::size_t OfTheFile = static_cast<std::size_t>(-1);
        std::size_t Entry = 0;
        std::size_t Inserted = OfTheFile;
    };
    struct TKeyIndex {
        std::size_t InsertAt = 0; // after the last value of the key's last section
        // The key's values in file order; of two with one name the later
        // counts. Searched, not hashed: a key holds few values, and a large
        // file stays small in memory.
        std::vector<TValueRef> Values;
    };
    // Keys with a section of their own, by path as first written (root
    // included), in the order of the folded paths. A parent without one is
    // found as the start of a longer path, so a deep key costs its path
    // once, not once for every parent.
    using TKeyMap = std::map<std::string, TKeyIndex, TFoldedLess>;

    explicit THiveDocument(TParsedHive parsed);
    void Reindex();
    const TKeyIndex* FindKey(HKEY root, std::string_view subkey) const;
    bool IsParentOfKey(const std::string& path) const;
    // The key's value of that name, when it has one.
    std::optional<TValueRef> FindEntry(const TKeyIndex& key, std::string_view name) const;
    const THiveEntry& EntryOf(TValueRef value) const;
    THiveEntry& EntryOf(TValueRef value);
    std::string SpelledPath(HKEY root, std::string_view subkey) const;
    void AppendEntry(THiveEntry entry);
    // Before entry `at`, after what was inserted there before.
    TValueRef InsertValue(std::size_t at, THiveEntry entry);

    TParsedHive FHive;
    std::map<std::size_t, std::vector<THiveEntry>> FInserted;
    TKeyMap FKeys;
};

} // namespace registry
