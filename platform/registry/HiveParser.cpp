#include "platform/registry/HiveParser.h"

#include "platform/registry/KeyNames.h"
#include "platform/registry/TextScan.h"
#include "platform/registry/Utf.h"
#include "platform/registry/ValueText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace registry {
namespace {

constexpr char SectionOpen = '[';
constexpr char SectionClose = ']';
constexpr char KeyDeletionMark = '-';
constexpr char ValueDeletionMark = '-';
constexpr char DefaultValueMark = '@';
constexpr char Assignment = '=';
constexpr char LineContinuation = '\\';
constexpr std::string_view HexTag = "hex";
constexpr std::string_view CrLf = "\r\n";
// A key the program creates takes two entries, a blank line and its header.
constexpr std::size_t RoomForNewEntries = 256;

// The physical line that starts at `at`, with its line end.
std::string_view LineAt(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('\n', at);
    return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end + 1 - at);
}

// A line without its line end.
std::string_view Content(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::optional<THiveFormat> HeaderFormat(std::string_view line) {
    if (line.starts_with(Utf8ByteOrderMark)) line.remove_prefix(Utf8ByteOrderMark.size());
    line = Trim(Content(line));
    if (line == Version5Header) return THiveFormat::Version5;
    if (line == Regedit4Header) return THiveFormat::Regedit4;
    return std::nullopt;
}

// The key of a "[...]" line; an empty path for a key the store does not keep.
// nullopt for a line that is no well-formed header: like the registry editor,
// the values after it stay with the key before.
std::optional<std::string> SectionKeyPath(std::string_view content) {
    std::string_view inner = content.substr(1);
    const std::size_t close = inner.rfind(SectionClose);
    if (close == std::string_view::npos) return std::nullopt;
    inner = inner.substr(0, close);
    if (inner.empty() || Blanks.find(inner.front()) != std::string_view::npos) return std::nullopt;
    if (inner.front() == KeyDeletionMark || !IsStorableKeyName(inner)) return std::string();
    std::string path = NormalizedKeyPath(inner);
    const std::string_view root = std::string_view(path).substr(0, path.find(KeySeparator));
    if (path.empty() || !RootKeyFromName(root)) return std::string();
    return path;
}

struct TValueLine {
    std::string Name;
    std::string_view Data; // after "=", blanks trimmed
};

std::optional<TValueLine> ParseValueLine(std::string_view content) {
    TValueLine line;
    std::string_view rest;
    if (content.front() == DefaultValueMark) {
        rest = content.substr(1);
    } else {
        auto quoted = UnquoteText(content);
        if (!quoted || !IsStorableText(quoted->Text)) return std::nullopt;
        line.Name = std::move(quoted->Text);
        rest = content.substr(quoted->Length);
    }
    rest = TrimLeft(rest);
    if (rest.empty() || rest.front() != Assignment) return std::nullopt;
    line.Data = Trim(rest.substr(1));
    return line;
}

bool IsDeletion(std::string_view data) {
    return !data.empty() && data.front() == ValueDeletionMark && IsBlankOrComment(data.substr(1));
}

// The part of a hex data line that holds data: comments and blanks cut off.
std::string_view HexPart(std::string_view line) {
    return Trim(line.substr(0, line.find(CommentStart)));
}

class THiveReader {
public:
    // The lines are taken one by one from the text, never all at once: a
    // file of short lines would need more for their list than for itself.
    explicit THiveReader(std::string_view text) : FText(text) {}

    std::optional<TParsedHive> Read() {
        if (FText.empty()) return std::nullopt;
        const std::string_view header = LineAt(FText, 0);
        const auto format = HeaderFormat(header);
        if (!format) return std::nullopt;
        FHive.Format = *format;
        if (header.ends_with(CrLf)) FHive.Newline = std::string(CrLf);
        // With room for the keys and values a program adds at the end, so
        // that its first new key does not make a second list of them all.
        FHive.Entries.reserve(EntryCountBound(header.size()) + RoomForNewEntries);
        FHive.Entries.push_back(THiveEntry::Opaque(std::string(header)));
        for (FNext = header.size(); FNext < FText.size();)
            ReadEntry();
        return std::move(FHive);
    }

private:
    void ReadEntry() {
        const std::string_view line = LineAt(FText, FNext);
        FNext += line.size();
        THiveEntry entry = THiveEntry::Opaque(std::string(line));
        const std::string_view content = TrimLeft(Content(line));
        if (content.starts_with(SectionOpen)) {
            if (auto path = SectionKeyPath(content)) {
                entry.Kind = TEntryKind::Section;
                entry.Name = std::move(*path);
            }
        } else if (content.starts_with(DefaultValueMark) || content.starts_with(Quote)) {
            if (auto value = ParseValueLine(content)) ReadValue(entry, std::move(*value));
        }
        if (entry.Kind != TEntryKind::Opaque) {
            FOpenRun.reset();
        } else if (const bool blank = IsBlank(entry.Text); JoinsOpenRun(blank)) {
            FHive.Entries.back().Text += entry.Text;
            return;
        } else {
            FOpenRun = blank;
        }
        FHive.Entries.push_back(std::move(entry));
    }

    // Runs of lines the store does not read (comments, blanks, anything
    // unknown) are one entry each, so a file of such lines stays small in
    // memory. Blank runs stay apart from the others: a new key is set off
    // from what comes before it by a blank line unless one is there. The
    // run's kind is kept, not looked up in its text, which grows with it.
    bool JoinsOpenRun(bool blank) const { return FOpenRun == blank; }

    // A bound on the entries the lines make: every section or value line
    // starts one, and so does every run of other lines (blank or not).
    std::size_t EntryCountBound(std::size_t from) const {
        std::size_t entries = 1; // the header
        std::optional<bool> runOfBlanks;
        for (std::size_t at = from; at < FText.size();) {
            const std::string_view line = LineAt(FText, at);
            at += line.size();
            const std::string_view content = TrimLeft(line);
            if (content.starts_with(SectionOpen) || content.starts_with(DefaultValueMark) ||
                content.starts_with(Quote)) {
                ++entries;
                runOfBlanks.reset();
            } else if (runOfBlanks != IsBlank(content)) {
                ++entries;
                runOfBlanks = IsBlank(content);
            }
        }
        return entries;
    }

    void ReadValue(THiveEntry& entry, TValueLine line) {
        entry.Kind = TEntryKind::Value;
        entry.Name = std::move(line.Name);
        if (IsDeletion(line.Data)) return;
        if (!StartsWithNoCase(line.Data, HexTag)) {
            entry.Value = ParseValueData(line.Data, FHive.Format);
            return;
        }
        std::string data(HexPart(line.Data));
        bool continues = true;
        while (continues && data.ends_with(LineContinuation))
            continues = AbsorbContinuation(entry, data);
        entry.Value = ParseValueData(data, FHive.Format);
    }

    // Joins the next data line to hex data that ends with a backslash, with
    // the blank and comment lines before it. False when no data line follows:
    // the dangling backslash then makes the value unreadable.
    bool AbsorbContinuation(THiveEntry& entry, std::string& data) {
        std::size_t next = FNext;
        std::string_view line;
        for (; next < FText.size(); next += line.size()) {
            line = LineAt(FText, next);
            if (!IsBlankOrComment(Content(line))) break;
        }
        if (next == FText.size()) return false;
        const std::string_view part = HexPart(Content(line));
        if (part.empty() || !IsHexDigit(part.front())) return false;
        const std::size_t end = next + line.size();
        entry.Text += FText.substr(FNext, end - FNext);
        FNext = end;
        data.pop_back();
        data += part;
        return true;
    }

    std::string_view FText;
    std::size_t FNext = 0; // where the next line starts
    TParsedHive FHive;
    // Whether the last entry is a run of blank lines (true) or of other
    // unread lines (false); nullopt after the header, a key or a value.
    std::optional<bool> FOpenRun;
};

} // namespace

std::optional<TParsedHive> ParseHiveText(std::string_view text) {
    THiveReader reader(text);
    return reader.Read();
}

} // namespace registry
