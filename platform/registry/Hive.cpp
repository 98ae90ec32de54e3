#include "platform/registry/Hive.h"

#include "platform/registry/MovedAsideNotice.h"
#include "platform/registry/Utf.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <new>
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
constexpr std::string_view NoRoomForFile = "there was no memory to read it";
static_assert(MaxHiveFileSize == 4 * 1024 * 1024, "TooLargeFile names the limit");

std::vector<std::string> BadFileNames(const std::string& file) {
    std::vector<std::string> names{file + std::string(BadSuffix)};
    for (std::size_t number = 1; number < MaxKeptBadFiles; ++number)
        names.push_back(file + std::string(BadSuffix) + "." + std::to_string(number));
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
    : FFile(std::move(file)), FFolder(FolderOf(FFile)), FName(FFile.filename().string()),
      FLockName(FName + std::string(LockSuffix)) {}

std::shared_ptr<THive> THive::Shared(const std::filesystem::path& file) {
    static std::mutex guard;
    static std::map<std::filesystem::path, std::shared_ptr<THive>> hives;
    const std::lock_guard lock(guard);
    std::shared_ptr<THive>& hive = hives[file.lexically_normal()];
    if (!hive) hive = std::make_shared<THive>(file);
    return hive;
}

const THiveDocument& THive::Document() {
    if (FGathering) return FDocument;
    return ReadDocument();
}

const THiveDocument& THive::ReadDocument() {
    std::optional<THiveFolder> folder;
    try {
        folder = THiveFolder::Open(FFolder);
    } catch (const EForeignFolder& e) {
        FForeignProblem = e.what();
        Reset(TState::Foreign, std::nullopt);
        return FDocument;
    } catch (const EHiveFileError&) {
        Reset(TState::Unwritable, std::nullopt);
        return FDocument;
    }
    if (!folder) {
        if (FState != TState::Absent) Reset(TState::Absent, std::nullopt);
        return FDocument;
    }
    if (!FSwept) RemoveStaleTemporaries(*folder);
    const auto status = StatusOf(*folder, FName);
    if (!status) {
        if (errno != ENOENT && errno != ENOTDIR)
            Reset(TState::Unwritable, std::nullopt);
        else if (FState != TState::Absent)
            Reset(TState::Absent, std::nullopt);
        return FDocument;
    }
    if (FIdentity && *FIdentity == TFileIdentity::Of(*status)) return FDocument;
    Adopt(*folder, ReadWholeFile(*folder, FName, MaxHiveFileSize), false);
    return FDocument;
}

void THive::Modify(const TChange& change) {
    const THiveFolder folder = THiveFolder::Ensure(FFolder);
    const TFileLock lock(folder, FLockName);
    // Any temporary file met under the lock is one whose writer died.
    RemoveFiles(folder, TemporaryFilesBeside(folder, FName));
    FSwept = true;
    // Always read again under the lock: the identity alone could miss a
    // change by another program within one tick of the file system's clock.
    Adopt(folder, ReadWholeFile(folder, FName, MaxHiveFileSize), true);
    if (FState == TState::Unwritable)
        throw EHiveFileError(FFile.string() + " cannot be read or moved aside");
    // Changed in place, not on a copy, which a large file would need twice
    // the room for; a change that fails half-way is forgotten, and the next
    // access reads the file, which it left as it was.
    try {
        // Writes a batch gathered into the document count as changes.
        if (!change(FDocument) && !FUncommitted) return;
        std::string bytes = FDocument.Text();
        FIdentity = ReplaceFileAtomically(folder, FName, bytes);
        FBytes = std::move(bytes);
        FState = TState::Parsed;
        FUncommitted = false;
    } catch (...) {
        Reset(TState::Unknown, std::nullopt);
        throw;
    }
}

void THive::Apply(const std::vector<THiveWrite>& writes) {
    Modify([&](THiveDocument& document) {
        bool changed = false;
        for (const THiveWrite& write : writes)
            changed = ApplyWrite(document, write) || changed;
        return changed;
    });
}

// A gathering batch writes into the document itself, not into a copy that
// a large file would need twice the room for: until it is committed the
// document holds more than the file, and a batch dropped forgets it.
void THive::Write(const THiveWrite& write) {
    if (!FGathering) return Apply({write});
    if (FGathering->Batch.Refused) return;
    try {
        if (ApplyWrite(FDocument, write)) FUncommitted = true;
    } catch (const std::invalid_argument&) {
        if (!write.Name) throw;
        FGathering->Batch.Refused = *write.Name;
        return;
    }
    FGathering->Batch.Writes.push_back(write);
}

void THive::BeginBatch() {
    if (FGathering) throw std::logic_error("a batch is gathering already");
    ReadDocument();
    FGathering.emplace();
}

THiveBatch THive::TakeBatch() {
    if (!FGathering) return {};
    THiveBatch batch = std::move(FGathering->Batch);
    FGathering.reset();
    return batch;
}

void THive::DropBatch() {
    TakeBatch();
    if (FUncommitted) Reset(TState::Unknown, std::nullopt);
}

std::optional<std::string> THive::WriteProblem() {
    ReadDocument();
    std::optional<std::string> problem;
    if (FState == TState::Foreign) {
        problem = FForeignProblem.value_or(FFolder.string()) + "; its settings are not used";
    } else {
        try {
            if (const auto folder = THiveFolder::Open(FFolder))
                problem = ReplacementProblem(*folder, FName, FLockName);
        } catch (const EHiveFileError& e) {
            problem = e.what();
        }
    }
    if (!problem && FState == TState::Unwritable)
        problem = FFile.string() + ": it cannot be read or moved aside";
    if (!problem) return std::nullopt;
    return "Settings cannot be saved: " + *problem;
}

void THive::Adopt(const THiveFolder& folder, TFileContents contents, bool lockHeld) {
    if (contents.Status == TReadStatus::Absent) return Reset(TState::Absent, std::nullopt);
    if (contents.Status == TReadStatus::Unreadable)
        return Reset(TState::Unwritable, contents.Identity);
    if (contents.Status == TReadStatus::TooLarge)
        return AdoptBroken(folder, contents, TooLargeFile, lockHeld);
    if (contents.Status == TReadStatus::NoRoom)
        return AdoptBroken(folder, contents, NoRoomForFile, lockHeld);
    if (FState == TState::Parsed && contents.Bytes == FBytes) {
        FIdentity = contents.Identity;
        return;
    }
    // An empty file holds an empty hive; there is nothing to keep aside.
    if (contents.Bytes.empty()) return Reset(TState::Parsed, contents.Identity);
    ++FParseCount;
    try {
        std::optional<std::string> converted;
        std::string_view text = contents.Bytes;
        if (const auto order = Utf16ByteOrder(text)) {
            converted = Utf16ToUtf8(text.substr(Utf16LeByteOrderMark.size()), *order);
            if (!converted) return AdoptBroken(folder, contents, NotAHiveFile, lockHeld);
            text = *converted;
        }
        auto parsed = THiveDocument::Parse(text);
        if (!parsed) return AdoptBroken(folder, contents, NotAHiveFile, lockHeld);
        FDocument = std::move(*parsed);
        FUncommitted = false;
    } catch (const std::bad_alloc&) {
        // What a file holds must never end the program: one that finds no
        // room is kept aside like any other that cannot be used.
        Reset(TState::Unknown, std::nullopt);
        return AdoptBroken(folder, contents, NoRoomForFile, lockHeld);
    }
    FBytes = std::move(contents.Bytes);
    FIdentity = contents.Identity;
    FState = TState::Parsed;
}

// Not a hive file: it is kept aside and the hive reads as empty. When it
// cannot be moved, it stays, and no write may replace it.
void THive::AdoptBroken(const THiveFolder& folder, const TFileContents& contents,
                        std::string_view reason, bool lockHeld) {
    if (MoveAside(folder, *contents.Identity, reason, lockHeld))
        Reset(TState::Absent, std::nullopt);
    else
        Reset(TState::Unwritable, contents.Identity);
}

bool THive::MoveAside(const THiveFolder& folder, const TFileIdentity& broken,
                      std::string_view reason, bool lockHeld) {
    try {
        std::optional<TFileLock> lock;
        if (!lockHeld) lock.emplace(folder, FLockName);
        const auto status = StatusOf(folder, FName);
        if (!status) return errno == ENOENT;
        // Replaced meanwhile by another program: the next access reads that file.
        if (!(TFileIdentity::Of(*status) == broken)) return false;
        const auto keptAs = RenameToFreeName(folder, FName, BadFileNames(FName));
        if (!keptAs) return false;
        PostMovedAsideNotice("The settings file " + FFile.string() + " could not be used (" +
                             std::string(reason) + ") and was moved to " +
                             folder.PathOf(*keptAs).string() + ". The settings start afresh.");
        return true;
    } catch (const EHiveFileError&) {
        return false;
    }
}

void THive::Reset(TState state, std::optional<TFileIdentity> identity) {
    FUncommitted = false;
    FState = state;
    FIdentity = identity;
    FBytes.clear();
    FDocument = THiveDocument();
}

// Once per hive, before its first read: a program killed while writing left
// its temporary file. Taken only when no writer holds the lock now.
void THive::RemoveStaleTemporaries(const THiveFolder& folder) {
    FSwept = true;
    const auto stale = TemporaryFilesBeside(folder, FName);
    if (stale.empty()) return;
    if (const auto lock = TFileLock::TryLock(folder, FLockName))
        RemoveFiles(folder, TemporaryFilesBeside(folder, FName));
}

} // namespace registry
