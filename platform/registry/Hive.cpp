#include "platform/registry/Hive.h"

#include "platform/registry/MovedAsideNotice.h"
#include "platform/registry/Utf.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <utility>

namespace registry {
namespace {

constexpr std::string_view LockSuffix = ".lock";
constexpr std::string_view BadSuffix = ".bad";
constexpr std::string_view Utf16LeByteOrderMark = "\xFF\xFE";
constexpr std::string_view Utf16BeByteOrderMark = "\xFE\xFF";
constexpr std::string_view NotAHiveFile = "it is not a settings file";
constexpr std::string_view TooLargeFile = "it is larger than 4 MB";
static_assert(MaxHiveFileSize == 4 * 1024 * 1024, "TooLargeFile names the limit");

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return file.string() + std::string(suffix);
}

std::vector<std::filesystem::path> BadFileNames(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> names{WithSuffix(file, BadSuffix)};
    for (std::size_t number = 1; number < MaxKeptBadFiles; ++number)
        names.push_back(WithSuffix(file, std::string(BadSuffix) + "." + std::to_string(number)));
    return names;
}

// The registry editor exports UTF-16 with a byte-order mark.
std::optional<TByteOrder> Utf16ByteOrder(std::string_view bytes) {
    if (bytes.starts_with(Utf16LeByteOrderMark)) return TByteOrder::LittleEndian;
    if (bytes.starts_with(Utf16BeByteOrderMark)) return TByteOrder::BigEndian;
    return std::nullopt;
}

bool ApplyWrite(THiveDocument& document, const THiveWrite& write) {
    if (!write.Name) return document.CreateKey(write.Root, write.Subkey);
    return document.SetValue(write.Root, write.Subkey, *write.Name, write.Value);
}

} // namespace

THive::THive(std::filesystem::path file)
    : FFile(std::move(file)), FLockFile(WithSuffix(FFile, LockSuffix)) {}

std::shared_ptr<THive> THive::Shared(const std::filesystem::path& file) {
    static std::mutex guard;
    static std::map<std::filesystem::path, std::shared_ptr<THive>> hives;
    const std::lock_guard lock(guard);
    std::shared_ptr<THive>& hive = hives[file.lexically_normal()];
    if (!hive) hive = std::make_shared<THive>(file);
    return hive;
}

const THiveDocument& THive::Document() {
    if (FGathering) return FGathering->Pending;
    return ReadDocument();
}

const THiveDocument& THive::ReadDocument() {
    if (!FSwept) RemoveStaleTemporaries();
    struct stat status {};
    if (::stat(FFile.c_str(), &status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            Reset(TState::Unwritable, std::nullopt);
        else if (FState != TState::Absent)
            Reset(TState::Absent, std::nullopt);
        return FDocument;
    }
    if (FIdentity && *FIdentity == TFileIdentity::Of(status)) return FDocument;
    Adopt(ReadWholeFile(FFile, MaxHiveFileSize), false);
    return FDocument;
}

void THive::Modify(const TChange& change) {
    EnsureFolder(FFile.parent_path());
    const TFileLock lock(FLockFile);
    // Any temporary file met under the lock is one whose writer died.
    RemoveFiles(TemporaryFilesBeside(FFile));
    FSwept = true;
    // Always read again under the lock: the identity alone could miss a
    // change by another program within one tick of the file system's clock.
    Adopt(ReadWholeFile(FFile, MaxHiveFileSize), true);
    if (FState == TState::Unwritable)
        throw EHiveFileError(FFile.string() + " cannot be read or moved aside");
    THiveDocument changed = FDocument;
    if (!change(changed)) return;
    std::string bytes = changed.Text();
    FIdentity = ReplaceFileAtomically(FFile, bytes);
    FDocument = std::move(changed);
    FBytes = std::move(bytes);
    FState = TState::Parsed;
}

void THive::Apply(const std::vector<THiveWrite>& writes) {
    Modify([&](THiveDocument& document) {
        bool changed = false;
        for (const THiveWrite& write : writes)
            changed = ApplyWrite(document, write) || changed;
        return changed;
    });
}

void THive::Write(const THiveWrite& write) {
    if (!FGathering) return Apply({write});
    if (FGathering->Batch.Refused) return;
    try {
        ApplyWrite(FGathering->Pending, write);
    } catch (const std::invalid_argument&) {
        if (!write.Name) throw;
        FGathering->Batch.Refused = *write.Name;
        return;
    }
    FGathering->Batch.Writes.push_back(write);
}

void THive::BeginBatch() {
    if (FGathering) throw std::logic_error("a batch is gathering already");
    FGathering.emplace(TGathering{ReadDocument(), {}});
}

THiveBatch THive::TakeBatch() {
    if (!FGathering) return {};
    THiveBatch batch = std::move(FGathering->Batch);
    FGathering.reset();
    return batch;
}

std::optional<std::string> THive::WriteProblem() {
    ReadDocument();
    std::optional<std::string> problem = ReplacementProblem(FFile, FLockFile);
    if (!problem && FState == TState::Unwritable)
        problem = FFile.string() + ": it cannot be read or moved aside";
    if (!problem) return std::nullopt;
    return "Settings cannot be saved: " + *problem;
}

void THive::Adopt(TFileContents contents, bool lockHeld) {
    if (contents.Status == TReadStatus::Absent) return Reset(TState::Absent, std::nullopt);
    if (contents.Status == TReadStatus::Unreadable)
        return Reset(TState::Unwritable, contents.Identity);
    if (contents.Status == TReadStatus::TooLarge)
        return AdoptBroken(contents, TooLargeFile, lockHeld);
    if (FState == TState::Parsed && contents.Bytes == FBytes) {
        FIdentity = contents.Identity;
        return;
    }
    // An empty file holds an empty hive; there is nothing to keep aside.
    if (contents.Bytes.empty()) return Reset(TState::Parsed, contents.Identity);
    ++FParseCount;
    std::optional<std::string> converted;
    std::string_view text = contents.Bytes;
    if (const auto order = Utf16ByteOrder(text)) {
        converted = Utf16ToUtf8(text.substr(Utf16LeByteOrderMark.size()), *order);
        if (!converted) return AdoptBroken(contents, NotAHiveFile, lockHeld);
        text = *converted;
    }
    auto parsed = THiveDocument::Parse(text);
    if (!parsed) return AdoptBroken(contents, NotAHiveFile, lockHeld);
    FDocument = std::move(*parsed);
    FBytes = std::move(contents.Bytes);
    FIdentity = contents.Identity;
    FState = TState::Parsed;
}

// Not a hive file: it is kept aside and the hive reads as empty. When it
// cannot be moved, it stays, and no write may replace it.
void THive::AdoptBroken(const TFileContents& contents, std::string_view reason, bool lockHeld) {
    if (MoveAside(*contents.Identity, reason, lockHeld))
        Reset(TState::Absent, std::nullopt);
    else
        Reset(TState::Unwritable, contents.Identity);
}

bool THive::MoveAside(const TFileIdentity& broken, std::string_view reason, bool lockHeld) {
    try {
        std::optional<TFileLock> lock;
        if (!lockHeld) lock.emplace(FLockFile);
        struct stat status {};
        if (::stat(FFile.c_str(), &status) != 0) return errno == ENOENT;
        // Replaced meanwhile by another program: the next access reads that file.
        if (!(TFileIdentity::Of(status) == broken)) return false;
        const auto keptAs = RenameToFreeName(FFile, BadFileNames(FFile));
        if (!keptAs) return false;
        PostMovedAsideNotice("The settings file " + FFile.string() + " could not be used (" +
                             std::string(reason) + ") and was moved to " + keptAs->string() +
                             ". The settings start afresh.");
        return true;
    } catch (const EHiveFileError&) {
        return false;
    }
}

void THive::Reset(TState state, std::optional<TFileIdentity> identity) {
    FState = state;
    FIdentity = identity;
    FBytes.clear();
    FDocument = THiveDocument();
}

// Once per hive, before its first read: a program killed while writing left
// its temporary file. Taken only when no writer holds the lock now.
void THive::RemoveStaleTemporaries() {
    FSwept = true;
    const auto stale = TemporaryFilesBeside(FFile);
    if (stale.empty()) return;
    if (const auto lock = TFileLock::TryLock(FLockFile)) RemoveFiles(TemporaryFilesBeside(FFile));
}

} // namespace registry
