#pragma once
// A hive file held entry by entry. Every entry keeps the text it was read
// with (a span of one store that holds the whole file), so comments,
// spacing, unknown keys and values of unknown types survive a rewrite. A
// changed value is rewritten in place in the canonical form; a new value
// goes after the last value of its key; a new key goes at the end of the
// file.

#include "platform/registry/HiveFormat.h"
#include "platform/registry/KeyNames.h"
#include "platform/registry/RegistryTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
    // The same, keeping `text` itself rather than a copy of it.
    static std::optional<THiveDocument> ParseOwned(std::string text);

    std::string Text() const;
    // Whether `text` is what the document was read from (or last rebased on).
    bool ReadFrom(std::string_view text) const;
    // Makes `text`, which must be Text(), what the document holds, as if it
    // had just been read from it: the store drops what earlier changes left
    // behind, and ReadFrom(text) holds.
    void Rebase(std::string text);

    // `subkey` is the key's names below the root joined by backslashes, ""
    // for the root itself. A key exists when it has a section of its own or
    // is the parent of one.
    bool KeyExists(HKEY root, std::string_view subkey) const;
    // nullopt when there is no such value.
    std::optional<TRegValue> FindValue(HKEY root, std::string_view subkey,
                                       std::string_view name) const;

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
        static constexpr std::uint32_t OfTheFile = static_cast<std::uint32_t>(-1);
        std::uint32_t Entry = 0;
        std::uint32_t Inserted = OfTheFile;
    };
    struct TKeyIndex {
        std::size_t InsertAt = 0;  // after the last value of the key's last section
        std::uint32_t Section = 0; // the entry of its first section
        // The key's values in file order; of two with one name the later
        // counts. Searched, not hashed: a key holds few values, and a large
        // file stays small in memory.
        std::vector<TValueRef> Values;
    };
    // A key's path in the store. It moves when the store is rebased, which
    // keeps its text and so its place in the order.
    struct TStoredPath {
        mutable TSpan Span;
    };
    // Orders the paths in the store as their folded forms order.
    struct TStoredLess {
        using is_transparent = void;
        const std::string* Store;
        std::string_view View(TStoredPath path) const {
            return std::string_view(*Store).substr(path.Span.At, path.Span.Size);
        }
        bool operator()(TStoredPath a, TStoredPath b) const {
            return TFoldedLess()(View(a), View(b));
        }
        bool operator()(TStoredPath a, std::string_view b) const {
            return TFoldedLess()(View(a), b);
        }
        bool operator()(std::string_view a, TStoredPath b) const {
            return TFoldedLess()(a, View(b));
        }
    };
    // Keys with a section of their own, by path as first written (root
    // included, the section's own span), in the order of the folded paths.
    // A parent without one is found as the start of a longer path, so a
    // deep key costs its path once, not once for every parent.
    using TKeyMap = std::map<TStoredPath, TKeyIndex, TStoredLess>;

    explicit THiveDocument(TParsedHive parsed);
    void Reindex();
    std::string_view View(TSpan span) const;
    // Adds text after everything in the store.
    TSpan Append(std::string_view text);
    // Where `piece` stands in `within`, or a copy of it.
    TSpan Keep(std::string_view piece, TSpan within);
    TRegValue ValueOf(const THiveEntry& entry) const;
    void SetEntryValue(THiveEntry& entry, const TRegValue& value);
    // Another line end after the entry's text.
    void EndLine(THiveEntry& entry);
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

    // Apart, so that the keys' order may point to it while the document moves.
    std::unique_ptr<std::string> FStore;
    std::size_t FReadSize = 0; // the start of the store that was read
    TParsedHive FHive;         // its Store moved into FStore
    std::map<std::size_t, std::vector<THiveEntry>> FInserted;
    TKeyMap FKeys;
};

} // namespace registry
