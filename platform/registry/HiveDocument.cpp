#include "platform/registry/HiveDocument.h"

#include "platform/registry/HiveParser.h"
#include "platform/registry/KeyNames.h"
#include "platform/registry/TextScan.h"
#include "platform/registry/ValueText.h"

#include <stdexcept>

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

std::string THiveDocument::Text() const {
    std::string text;
    for (const THiveEntry& entry : FHive.Entries)
        text += entry.Text;
    return text;
}

bool THiveDocument::KeyExists(HKEY root, std::string_view subkey) const {
    return subkey.empty() || FindKey(root, subkey) != nullptr ||
           IsParentOfKey(FoldName(FullPath(root, subkey)));
}

const TRegValue* THiveDocument::FindValue(HKEY root, std::string_view subkey,
                                          std::string_view name) const {
    const TKeyIndex* key = FindKey(root, subkey);
    if (!key) return nullptr;
    const auto at = FindEntry(*key, name);
    if (!at) return nullptr;
    const THiveEntry& entry = FHive.Entries[*at];
    return entry.Value ? &*entry.Value : nullptr;
}

bool THiveDocument::CreateKey(HKEY root, std::string_view subkey) {
    if (FindKey(root, subkey)) return false;
    if (!IsStorableKeyName(subkey))
        throw std::invalid_argument("the file cannot hold this key name");
    // Sections are separated by a blank line, as the registry editor writes them.
    if (!IsBlankLine(FHive.Entries.back()))
        InsertEntry(FHive.Entries.size(), THiveEntry::Opaque(FHive.Newline));
    std::string path = SpelledPath(root, subkey);
    std::string header = "[" + path + "]" + FHive.Newline;
    InsertEntry(FHive.Entries.size(), THiveEntry::Section(std::move(header), path));
    IndexKey(path).InsertAt = FHive.Entries.size();
    return true;
}

bool THiveDocument::SetValue(HKEY root, std::string_view subkey, std::string_view name,
                             const TRegValue& value) {
    std::string line = FormatValueLine(name, value, FHive.Format, FHive.Newline);
    const bool keyCreated = CreateKey(root, subkey);
    const std::size_t at = FindKey(root, subkey)->InsertAt;
    if (const auto known = FindEntry(*FindKey(root, subkey), name)) {
        THiveEntry& entry = FHive.Entries[*known];
        if (entry.Value == value) return keyCreated;
        // The name keeps the spelling it was first written with.
        entry.Text = FormatValueLine(entry.Name, value, FHive.Format, FHive.Newline);
        entry.Value = value;
        return true;
    }
    InsertEntry(at, THiveEntry::ValueLine(std::move(line), std::string(name), value));
    TKeyIndex& key = FKeys.find(FoldName(FullPath(root, subkey)))->second;
    key.Values.push_back(at);
    key.InsertAt = at + 1;
    return true;
}

void THiveDocument::Reindex() {
    FKeys.clear();
    TKeyIndex* current = nullptr;
    for (std::size_t at = 0; at < FHive.Entries.size(); ++at) {
        const THiveEntry& entry = FHive.Entries[at];
        if (entry.Kind == TEntryKind::Section) {
            current = entry.Name.empty() ? nullptr : &IndexKey(entry.Name);
        } else if (entry.Kind == TEntryKind::Value && current) {
            current->Values.push_back(at);
        } else {
            continue;
        }
        if (current) current->InsertAt = at + 1;
    }
}

THiveDocument::TKeyIndex& THiveDocument::IndexKey(const std::string& path) {
    auto [key, added] = FKeys.try_emplace(FoldName(path));
    if (added) key->second.Path = path;
    return key->second;
}

const THiveDocument::TKeyIndex* THiveDocument::FindKey(HKEY root, std::string_view subkey) const {
    const auto key = FKeys.find(FoldName(FullPath(root, subkey)));
    return key == FKeys.end() ? nullptr : &key->second;
}

// A key exists when one below it has a section: its path, then a separator,
// starts a longer one.
bool THiveDocument::IsParentOfKey(const std::string& foldedPath) const {
    const std::string prefix = foldedPath + KeySeparator;
    const auto below = FKeys.lower_bound(prefix);
    return below != FKeys.end() && below->first.starts_with(prefix);
}

std::optional<std::size_t> THiveDocument::FindEntry(const TKeyIndex& key,
                                                    std::string_view name) const {
    for (auto at = key.Values.rbegin(); at != key.Values.rend(); ++at)
        if (SameName(FHive.Entries[*at].Name, name)) return *at;
    return std::nullopt;
}

// The path of a new key, its existing parents spelled as they are written.
// Folding keeps the length, so a parent's spelling is the start of any path
// below it.
std::string THiveDocument::SpelledPath(HKEY root, std::string_view subkey) const {
    const std::string path = FullPath(root, subkey);
    const std::string folded = FoldName(path);
    for (std::size_t end = path.size(); end != std::string::npos && end > 0;
         end = path.rfind(KeySeparator, end - 1)) {
        const std::string parent = folded.substr(0, end);
        auto known = FKeys.find(parent);
        if (known == FKeys.end() && IsParentOfKey(parent))
            known = FKeys.lower_bound(parent + KeySeparator);
        if (known != FKeys.end()) return known->second.Path.substr(0, end) + path.substr(end);
    }
    return path;
}

void THiveDocument::InsertEntry(std::size_t at, THiveEntry entry) {
    // A last line without its line end gets one before anything follows it.
    if (at > 0 && !FHive.Entries[at - 1].Text.ends_with(LineEnd))
        FHive.Entries[at - 1].Text += FHive.Newline;
    FHive.Entries.insert(FHive.Entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    if (at + 1 == FHive.Entries.size()) return;
    for (auto& [path, key] : FKeys) {
        if (key.InsertAt > at) ++key.InsertAt;
        for (std::size_t& value : key.Values)
            if (value >= at) ++value;
    }
}

} // namespace registry
