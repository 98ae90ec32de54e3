/*
 * Holds a hive file as a list of text entries and edits it so that the lines it does not change
 * keep their text. Parse takes the entries from the parser, Reindex maps each key path to the
 * positions of that key's values, lookups go through this map, and Text joins everything again.
 * New keys and values are appended at the end of the list where possible. A value for a key
 * further up goes into FInserted, beside the entry it must precede. Entries are never removed or
 * shifted, so the positions in the map stay right.
 */
#include "platform/registry/HiveDocument.h"

#include "platform/registry/HiveParser.h"
#include "platform/registry/KeyNames.h"
#include "platform/registry/TextScan.h"
#include "platform/registry/ValueText.h"

#include <stdexcept>
#include <utility>

namespace registry {
namespace {

constexpr char LineEnd = '\n';

std::string FullPath(HKEY root, std::string_view subkey) {
    std::string path(RootKeyName(root));
    if (!subkey.empty()) (path += KeySeparator) += subkey;
    return path;
}

bool IsBlankLine(const THiveEntry& entry) {
    return entry.Kind == TEntryKind::Opaque && IsBlank(entry.Text);
}

} // namespace

// The second entry is the blank line that CreateKey looks for, so the first key of a new file gets
// no further one.
THiveDocument::THiveDocument() {
    FHive.Entries.push_back(THiveEntry::Opaque(std::string(Version5Header) + FHive.Newline));
    FHive.Entries.push_back(THiveEntry::Opaque(FHive.Newline));
}

THiveDocument::THiveDocument(TParsedHive parsed) : FHive(std::move(parsed)) {
    Reindex();
}

std::optional<THiveDocument> THiveDocument::Parse(std::string_view text) {
    auto parsed = ParseHiveText(text);
    if (!parsed) return std::nullopt;
    return THiveDocument(std::move(*parsed));
}

// The sizes are added up first so that the text is allocated once. FInserted is ordered by
// position, so one walk over it alongside the entries is enough.
std::string THiveDocument::Text() const {
    std::size_t size = 0;
    for (const THiveEntry& entry : FHive.Entries)
        size += entry.Text.size();
    for (const auto& [at, inserted] : FInserted)
        for (const THiveEntry& entry : inserted)
            size += entry.Text.size();
    std::string text;
    text.reserve(size);
    auto next = FInserted.begin();
    for (std::size_t at = 0; at < FHive.Entries.size(); ++at) {
        // Lines inserted at position 7 come out just before entry 7. A position equal to the
        // number of entries would not be reached by this loop, which is why SetValue appends in
        // that case.
        if (next != FInserted.end() && next->first == at) {
            for (const THiveEntry& entry : next->second)
                text += entry.Text;
            ++next;
        }
        text += FHive.Entries[at].Text;
    }
    return text;
}

bool THiveDocument::KeyExists(HKEY root, std::string_view subkey) const {
    return subkey.empty() || FindKey(root, subkey) != nullptr ||
           IsParentOfKey(FullPath(root, subkey));
}

// The pointer leads into the document's own entry, so it must not be kept across a change. An
// entry that has a name but no decoded value gives null, just like a missing one.
const TRegValue* THiveDocument::FindValue(HKEY root, std::string_view subkey,
                                          std::string_view name) const {
    const TKeyIndex* key = FindKey(root, subkey);
    if (!key) return nullptr;
    const auto at = FindEntry(*key, name);
    if (!at) return nullptr;
    const THiveEntry& entry = EntryOf(*at);
    return entry.Value ? &*entry.Value : nullptr;
}

// A key that exists only as the parent of another still gets a section of its own here. The name
// is checked before anything is added, so a refused one leaves the document as it was.
bool THiveDocument::CreateKey(HKEY root, std::string_view subkey) {
    if (FindKey(root, subkey)) return false;
    if (!IsStorableKeyName(subkey))
        throw std::invalid_argument("the file cannot hold this key name");
    // Sections are separated by a blank line, as the registry editor writes them.
    if (!IsBlankLine(FHive.Entries.back())) AppendEntry(THiveEntry::Opaque(FHive.Newline));
    std::string path = SpelledPath(root, subkey);
    std::string header = "[" + path + "]" + FHive.Newline;
    // The index holds the path; the entry needs only its line.
    AppendEntry(THiveEntry::Section(std::move(header), {}));
    // The header is the last entry now, so the key's first value can be appended directly after
    // it.
    FKeys.try_emplace(std::move(path)).first->second.InsertAt = FHive.Entries.size();
    return true;
}

bool THiveDocument::SetValue(HKEY root, std::string_view subkey, std::string_view name,
                             const TRegValue& value) {
    // Formatted before the key is created, so that a name or value which cannot be written throws
    // without leaving an empty key behind.
    std::string line = FormatValueLine(name, value, FHive.Format, FHive.Newline);
    const bool keyCreated = CreateKey(root, subkey);
    if (const auto known = FindEntry(*FindKey(root, subkey), name)) {
        THiveEntry& entry = EntryOf(*known);
        // Answering that nothing changed spares the caller a rewrite of the file.
        if (entry.Value == value) return keyCreated;
        // The name keeps the spelling it was first written with.
        entry.Text = FormatValueLine(entry.Name, value, FHive.Format, FHive.Newline);
        entry.Value = value;
        return true;
    }
    TKeyIndex& key = FKeys.find(FullPath(root, subkey))->second;
    THiveEntry entry = THiveEntry::ValueLine(std::move(line), std::string(name), value);
    // With a header at entry 5 as the last one, InsertAt is 6: the value becomes entry 6 and
    // InsertAt moves to 7. Once another key adds a blank line and a header as entries 7 and 8, the
    // next value of the first key no longer fits at the end and is inserted before entry 7.
    if (key.InsertAt == FHive.Entries.size()) {
        AppendEntry(std::move(entry));
        key.Values.push_back({key.InsertAt++});
    } else {
        key.Values.push_back(InsertValue(key.InsertAt, std::move(entry)));
    }
    return true;
}

// Once, when the file is read. A section's path moves into the index, so it
// is held once.
void THiveDocument::Reindex() {
    FKeys.clear();
    TKeyIndex* current = nullptr;
    for (std::size_t at = 0; at < FHive.Entries.size(); ++at) {
        THiveEntry& entry = FHive.Entries[at];
        if (entry.Kind == TEntryKind::Section) {
            // Values below a section without a path keep their text but belong to no key, so
            // lookups do not find them.
            current = entry.Name.empty() ? nullptr : &FKeys[std::move(entry.Name)];
            std::string().swap(entry.Name);
        } else if (entry.Kind == TEntryKind::Value && current) {
            current->Values.push_back({at});
        } else {
            continue;
        }
        // Entries that are neither section nor indexed value do not move this. With a section at
        // 2, values at 3 and 5 and a comment at 4, InsertAt ends as 6; a comment after the last
        // value stays below any new one.
        if (current) current->InsertAt = at + 1;
    }
}

const THiveDocument::TKeyIndex* THiveDocument::FindKey(HKEY root, std::string_view subkey) const {
    const auto key = FKeys.find(FullPath(root, subkey));
    return key == FKeys.end() ? nullptr : &key->second;
}

// A key exists when one below it has a section: its path, then a separator,
// starts a longer one.
bool THiveDocument::IsParentOfKey(const std::string& path) const {
    // The separator keeps a sibling from counting: a section for "Colors2" does not make "Colors"
    // a parent, but one for "Colors\Dark" does.
    const std::string prefix = path + KeySeparator;
    const auto below = FKeys.lower_bound(prefix);
    return below != FKeys.end() && StartsWithNoCase(below->first, prefix);
}

std::optional<THiveDocument::TValueRef> THiveDocument::FindEntry(const TKeyIndex& key,
                                                                 std::string_view name) const {
    // Searched backwards because the later of two values with one name counts.
    for (auto at = key.Values.rbegin(); at != key.Values.rend(); ++at)
        if (SameName(EntryOf(*at).Name, name)) return *at;
    return std::nullopt;
}

const THiveEntry& THiveDocument::EntryOf(TValueRef value) const {
    if (value.Inserted == TValueRef::OfTheFile) return FHive.Entries[value.Entry];
    return FInserted.find(value.Entry)->second[value.Inserted];
}

THiveEntry& THiveDocument::EntryOf(TValueRef value) {
    return const_cast<THiveEntry&>(std::as_const(*this).EntryOf(value));
}

// The path of a new key, its existing parents spelled as they are written.
// Folding keeps the length, so a parent's spelling is the start of any path
// below it.
std::string THiveDocument::SpelledPath(HKEY root, std::string_view subkey) const {
    const std::string path = FullPath(root, subkey);
    // Cuts the path shorter one name at a time until a known key or parent matches. With a section
    // "Software\Foo" below the root, a new "software\foo\bar" becomes "Software\Foo\bar".
    for (std::size_t end = path.size(); end != std::string::npos && end > 0;
         end = path.rfind(KeySeparator, end - 1)) {
        const std::string parent = path.substr(0, end);
        auto known = FKeys.find(parent);
        if (known == FKeys.end() && IsParentOfKey(parent))
            known = FKeys.lower_bound(parent + KeySeparator);
        if (known != FKeys.end()) return known->first.substr(0, end) + path.substr(end);
    }
    return path;
}

// A last line without its line end gets one before anything follows it.
void THiveDocument::AppendEntry(THiveEntry entry) {
    if (!FHive.Entries.back().Text.ends_with(LineEnd)) FHive.Entries.back().Text += FHive.Newline;
    FHive.Entries.push_back(std::move(entry));
}

THiveDocument::TValueRef THiveDocument::InsertValue(std::size_t at, THiveEntry entry) {
    // The result is a position, not a pointer, because this vector may move its entries when it
    // grows.
    std::vector<THiveEntry>& inserted = FInserted[at];
    // What was inserted before ends with a line end already.
    if (inserted.empty() && at > 0 && !FHive.Entries[at - 1].Text.ends_with(LineEnd))
        FHive.Entries[at - 1].Text += FHive.Newline;
    inserted.push_back(std::move(entry));
    return {at, inserted.size() - 1};
}

} // namespace registry
