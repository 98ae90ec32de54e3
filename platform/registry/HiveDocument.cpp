#include "platform/registry/HiveDocument.h"

#include "platform/registry/HiveParser.h"
#include "platform/registry/KeyNames.h"
#include "platform/registry/TextScan.h"
#include "platform/registry/ValueText.h"

#include <cstdint>
#include <limits>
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

constexpr std::size_t MaxStoreSize = std::numeric_limits<std::uint32_t>::max();

} // namespace

THiveDocument::THiveDocument()
    : FStore(std::make_unique<std::string>()), FKeys(TStoredLess{FStore.get()}) {
    FHive.Entries.push_back({.Text = Append(std::string(Version5Header) + FHive.Newline)});
    FHive.Entries.push_back({.Text = Append(FHive.Newline)});
}

THiveDocument::THiveDocument(TParsedHive parsed)
    : FStore(std::make_unique<std::string>(std::move(parsed.Store))), FReadSize(parsed.ReadSize),
      FHive(std::move(parsed)), FKeys(TStoredLess{FStore.get()}) {
    Reindex();
}

std::optional<THiveDocument> THiveDocument::Parse(std::string_view text) {
    return ParseOwned(std::string(text));
}

std::optional<THiveDocument> THiveDocument::ParseOwned(std::string text) {
    auto parsed = ParseHiveText(std::move(text));
    if (!parsed) return std::nullopt;
    return THiveDocument(std::move(*parsed));
}

std::string THiveDocument::Text() const {
    std::size_t size = 0;
    for (const THiveEntry& entry : FHive.Entries)
        size += entry.Text.Size;
    for (const auto& [at, inserted] : FInserted)
        for (const THiveEntry& entry : inserted)
            size += entry.Text.Size;
    std::string text;
    text.reserve(size);
    auto next = FInserted.begin();
    for (std::size_t at = 0; at < FHive.Entries.size(); ++at) {
        if (next != FInserted.end() && next->first == at) {
            for (const THiveEntry& entry : next->second)
                text += View(entry.Text);
            ++next;
        }
        text += View(FHive.Entries[at].Text);
    }
    return text;
}

bool THiveDocument::ReadFrom(std::string_view text) const {
    return text.size() == FReadSize && std::string_view(*FStore).substr(0, FReadSize) == text;
}

// Once the text is written: the entries become spans of it, and only names
// and data that stand nowhere in their lines are copied after it.
void THiveDocument::Rebase(std::string text) {
    const std::string old = std::exchange(*FStore, std::move(text));
    FReadSize = FStore->size();
    std::uint32_t next = 0;
    const auto relocate = [&](THiveEntry& entry) {
        for (TSpan* span : {&entry.Name, &entry.Data}) {
            if (span->At >= entry.Text.At && span->End() <= entry.Text.End())
                span->At = span->At - entry.Text.At + next;
            else if (span->Size > 0)
                *span = Append(std::string_view(old).substr(span->At, span->Size));
        }
        entry.Text.At = next;
        next += entry.Text.Size;
    };
    // In place, in the text's order: the entries, those inserted among
    // them too, keep their places, and so do the keys.
    auto inserted = FInserted.begin();
    for (std::size_t at = 0; at < FHive.Entries.size(); ++at) {
        if (inserted != FInserted.end() && inserted->first == at) {
            for (THiveEntry& entry : inserted->second)
                relocate(entry);
            ++inserted;
        }
        relocate(FHive.Entries[at]);
    }
    for (auto& [path, key] : FKeys)
        path.Span = FHive.Entries[key.Section].Name;
}

bool THiveDocument::KeyExists(HKEY root, std::string_view subkey) const {
    return subkey.empty() || FindKey(root, subkey) != nullptr ||
           IsParentOfKey(FullPath(root, subkey));
}

std::optional<TRegValue> THiveDocument::FindValue(HKEY root, std::string_view subkey,
                                                  std::string_view name) const {
    const TKeyIndex* key = FindKey(root, subkey);
    if (!key) return std::nullopt;
    const auto at = FindEntry(*key, name);
    if (!at) return std::nullopt;
    const THiveEntry& entry = EntryOf(*at);
    if (!entry.HasValue) return std::nullopt;
    return ValueOf(entry);
}

bool THiveDocument::CreateKey(HKEY root, std::string_view subkey) {
    if (FindKey(root, subkey)) return false;
    if (!IsStorableKeyName(subkey))
        throw std::invalid_argument("the file cannot hold this key name");
    // Sections are separated by a blank line, as the registry editor writes them.
    if (FHive.Entries.back().Kind != TEntryKind::Opaque ||
        !IsBlank(View(FHive.Entries.back().Text)))
        AppendEntry({.Text = Append(FHive.Newline)});
    const std::string path = SpelledPath(root, subkey);
    const TSpan header = Append("[" + path + "]" + FHive.Newline);
    const TSpan name{header.At + 1, static_cast<std::uint32_t>(path.size())};
    AppendEntry({.Text = header, .Name = name, .Kind = TEntryKind::Section});
    TKeyIndex& key = FKeys.try_emplace({name}).first->second;
    key.Section = static_cast<std::uint32_t>(FHive.Entries.size() - 1);
    key.InsertAt = FHive.Entries.size();
    return true;
}

bool THiveDocument::SetValue(HKEY root, std::string_view subkey, std::string_view name,
                             const TRegValue& value) {
    std::string line = FormatValueLine(name, value, FHive.Format, FHive.Newline);
    const bool keyCreated = CreateKey(root, subkey);
    if (const auto known = FindEntry(*FindKey(root, subkey), name)) {
        THiveEntry& entry = EntryOf(*known);
        if (entry.HasValue && ValueOf(entry) == value) return keyCreated;
        // The name keeps the spelling it was first written with.
        const TSpan text =
            Append(FormatValueLine(View(entry.Name), value, FHive.Format, FHive.Newline));
        entry.Text = text;
        SetEntryValue(entry, value);
        return true;
    }
    TKeyIndex& key = FKeys.find(FullPath(root, subkey))->second;
    THiveEntry entry{.Text = Append(line), .Kind = TEntryKind::Value};
    entry.Name = Keep(name, entry.Text);
    SetEntryValue(entry, value);
    if (key.InsertAt == FHive.Entries.size()) {
        AppendEntry(entry);
        key.Values.push_back({static_cast<std::uint32_t>(key.InsertAt++)});
    } else {
        key.Values.push_back(InsertValue(key.InsertAt, entry));
    }
    return true;
}

// Once, when the file is read.
void THiveDocument::Reindex() {
    FKeys.clear();
    TKeyIndex* current = nullptr;
    for (std::size_t at = 0; at < FHive.Entries.size(); ++at) {
        const THiveEntry& entry = FHive.Entries[at];
        if (entry.Kind == TEntryKind::Section) {
            if (entry.Name.Size == 0) {
                current = nullptr;
            } else {
                const auto [key, added] = FKeys.try_emplace({entry.Name});
                if (added) key->second.Section = static_cast<std::uint32_t>(at);
                current = &key->second;
            }
        } else if (entry.Kind == TEntryKind::Value && current) {
            current->Values.push_back({static_cast<std::uint32_t>(at)});
        } else {
            continue;
        }
        if (current) current->InsertAt = at + 1;
    }
}

std::string_view THiveDocument::View(TSpan span) const {
    return std::string_view(*FStore).substr(span.At, span.Size);
}

TSpan THiveDocument::Append(std::string_view text) {
    if (text.size() > MaxStoreSize - FStore->size())
        throw std::invalid_argument("the file cannot hold this much text");
    const TSpan span{static_cast<std::uint32_t>(FStore->size()),
                     static_cast<std::uint32_t>(text.size())};
    FStore->append(text);
    return span;
}

TSpan THiveDocument::Keep(std::string_view piece, TSpan within) {
    if (piece.empty()) return {};
    const std::size_t found = View(within).find(piece);
    if (found == std::string_view::npos) return Append(piece);
    return {within.At + static_cast<std::uint32_t>(found),
            static_cast<std::uint32_t>(piece.size())};
}

TRegValue THiveDocument::ValueOf(const THiveEntry& entry) const {
    return {entry.Type, entry.Integer, std::string(View(entry.Data))};
}

void THiveDocument::SetEntryValue(THiveEntry& entry, const TRegValue& value) {
    entry.HasValue = true;
    entry.Type = value.Type;
    entry.Integer = value.Integer;
    entry.Data = Keep(value.Text, entry.Text);
}

// The store only grows while the document changes: an entry whose text
// ends it grows in place, any other moves to its end.
void THiveDocument::EndLine(THiveEntry& entry) {
    if (View(entry.Text).ends_with(LineEnd)) return;
    if (entry.Text.End() == FStore->size()) {
        entry.Text.Size += Append(FHive.Newline).Size;
        return;
    }
    const std::string text = std::string(View(entry.Text)) + FHive.Newline;
    const std::uint32_t oldAt = entry.Text.At;
    const std::uint32_t oldEnd = entry.Text.End();
    entry.Text = Append(text);
    // Its name and data move with it.
    for (TSpan* span : {&entry.Name, &entry.Data})
        if (span->Size > 0 && span->At >= oldAt && span->End() <= oldEnd)
            span->At = span->At - oldAt + entry.Text.At;
}

const THiveDocument::TKeyIndex* THiveDocument::FindKey(HKEY root, std::string_view subkey) const {
    const auto key = FKeys.find(std::string_view(FullPath(root, subkey)));
    return key == FKeys.end() ? nullptr : &key->second;
}

// A key exists when one below it has a section: its path, then a separator,
// starts a longer one.
bool THiveDocument::IsParentOfKey(const std::string& path) const {
    const std::string prefix = path + KeySeparator;
    const auto below = FKeys.lower_bound(std::string_view(prefix));
    return below != FKeys.end() && StartsWithNoCase(View(below->first.Span), prefix);
}

std::optional<THiveDocument::TValueRef> THiveDocument::FindEntry(const TKeyIndex& key,
                                                                 std::string_view name) const {
    for (auto at = key.Values.rbegin(); at != key.Values.rend(); ++at)
        if (SameName(View(EntryOf(*at).Name), name)) return *at;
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
    for (std::size_t end = path.size(); end != std::string::npos && end > 0;
         end = path.rfind(KeySeparator, end - 1)) {
        const std::string parent = path.substr(0, end);
        auto known = FKeys.find(std::string_view(parent));
        if (known == FKeys.end() && IsParentOfKey(parent))
            known = FKeys.lower_bound(std::string_view(parent + KeySeparator));
        if (known != FKeys.end())
            return std::string(View(known->first.Span).substr(0, end)) + path.substr(end);
    }
    return path;
}

// A last line without its line end gets one before anything follows it.
void THiveDocument::AppendEntry(THiveEntry entry) {
    EndLine(FHive.Entries.back());
    FHive.Entries.push_back(entry);
}

THiveDocument::TValueRef THiveDocument::InsertValue(std::size_t at, THiveEntry entry) {
    std::vector<THiveEntry>& inserted = FInserted[at];
    // What was inserted before ends with a line end already.
    if (inserted.empty() && at > 0) EndLine(FHive.Entries[at - 1]);
    inserted.push_back(entry);
    return {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(inserted.size() - 1)};
}

} // namespace registry
