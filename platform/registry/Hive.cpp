#include "platform/registry/Hive.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <utility>

namespace registry {
namespace {

constexpr std::string_view LockSuffix = ".lock";
constexpr std::string_view BadSuffix = ".bad";
// Far beyond any settings file; a larger file is not read into memory.
constexpr std::size_t MaxHiveFileSize = 64 * 1024 * 1024;

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return file.string() + std::string(suffix);
}

} // namespace

THive::THive(std::filesystem::path file)
    : FFile(std::move(file)), FLockFile(WithSuffix(FFile, LockSuffix)),
      FBadFile(WithSuffix(FFile, BadSuffix)) {}

std::shared_ptr<THive> THive::Shared(const std::filesystem::path& file) {
    static std::mutex guard;
    static std::map<std::filesystem::path, std::shared_ptr<THive>> hives;
    const std::lock_guard lock(guard);
    std::shared_ptr<THive>& hive = hives[file.lexically_normal()];
    if (!hive) hive = std::make_shared<THive>(file);
    return hive;
}

const THiveDocument& THive::Document() {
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

void THive::Adopt(TFileContents contents, bool lockHeld) {
    if (contents.Status == TReadStatus::Absent) return Reset(TState::Absent, std::nullopt);
    if (contents.Status == TReadStatus::Unreadable)
        return Reset(TState::Unwritable, contents.Identity);
    if (FState == TState::Parsed && contents.Bytes == FBytes) {
        FIdentity = contents.Identity;
        return;
    }
    // An empty file holds an empty hive; there is nothing to keep aside.
    if (contents.Bytes.empty()) return Reset(TState::Parsed, contents.Identity);
    ++FParseCount;
    auto parsed = THiveDocument::Parse(contents.Bytes);
    if (!parsed) return AdoptBroken(contents, lockHeld);
    FDocument = std::move(*parsed);
    FBytes = std::move(contents.Bytes);
    FIdentity = contents.Identity;
    FState = TState::Parsed;
}

// Not a hive file: it is kept aside and the hive reads as empty. When it
// cannot be moved, it stays, and no write may replace it.
void THive::AdoptBroken(const TFileContents& contents, bool lockHeld) {
    if (MoveAside(*contents.Identity, lockHeld))
        Reset(TState::Absent, std::nullopt);
    else
        Reset(TState::Unwritable, contents.Identity);
}

bool THive::MoveAside(const TFileIdentity& broken, bool lockHeld) {
    try {
        std::optional<TFileLock> lock;
        if (!lockHeld) lock.emplace(FLockFile);
        struct stat status {};
        if (::stat(FFile.c_str(), &status) != 0) return errno == ENOENT;
        // Replaced meanwhile by another program: the next access reads that file.
        if (!(TFileIdentity::Of(status) == broken)) return false;
        RenameInFolder(FFile, FBadFile);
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

} // namespace registry
