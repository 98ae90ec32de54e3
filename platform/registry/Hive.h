#pragma once
// One hive file and its parsed document, shared by every registry object of
// the process that works on that file. Reads parse the file only when it has
// changed since the last parse; writes replace it atomically under a lock,
// after taking in what other programs have written meanwhile. Like all of
// the programs' state it belongs to the user-interface thread.

#include "platform/registry/HiveDocument.h"
#include "platform/registry/HiveFileSystem.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace registry {

// A file larger than this is no settings file; it is moved aside unread.
inline constexpr std::size_t MaxHiveFileSize = 4 * 1024 * 1024;
// registry.reg.bad, registry.reg.bad.1 ... up to this many kept files.
inline constexpr std::size_t MaxKeptBadFiles = 10;

// One change of the store: a key created, or a value written to its key.
struct THiveWrite {
    HKEY Root = HKEY_CURRENT_USER;
    std::string Subkey;
    std::optional<std::string> Name; // nullopt: only the key is created
    TRegValue Value;
};

// The writes gathered by a batch, and the first value it refused.
struct THiveBatch {
    std::vector<THiveWrite> Writes;
    std::optional<std::string> Refused;
};

class THive {
public:
    // A hive of its own on the file, as another running program has it.
    explicit THive(std::filesystem::path file);
    // The process-wide hive of the file: one instance per path.
    static std::shared_ptr<THive> Shared(const std::filesystem::path& file);

    const std::filesystem::path& File() const { return FFile; }

    // The document as the file holds it now, with a batch's writes on top.
    // A missing file reads as empty; so does a file that cannot be read or
    // is not a hive file at all. One that cannot be used is moved aside, and
    // a notice says where (TakeMovedAsideNotice).
    const THiveDocument& Document();

    // Applies `change` to the file's current document and replaces the file
    // when `change` answers that it changed something. Throws EHiveFileError
    // when the file cannot be replaced, or must not be: it could not be read,
    // or is not a hive file and could not be moved aside.
    using TChange = std::function<bool(THiveDocument&)>;
    void Modify(const TChange& change);

    // Replaces the file once with every write applied in order; throws as
    // Modify does, and std::invalid_argument for a write the file cannot hold.
    void Apply(const std::vector<THiveWrite>& writes);

    // One write: at once, or gathered while a batch is open. Throws as Apply
    // does; a gathering batch throws only for a key it cannot create, and
    // after its first refused value drops every later write.
    void Write(const THiveWrite& write);

    // From BeginBatch to TakeBatch, writes are gathered, not written; what
    // TakeBatch answers is then to be applied. DropBatch ends a batch that
    // is not, and its writes are forgotten.
    void BeginBatch();
    THiveBatch TakeBatch();
    void DropBatch();

    // Why writing the existing file would fail, as text for the user;
    // nullopt when it would succeed.
    std::optional<std::string> WriteProblem();

    // How often the file has been parsed; the cache is observable in tests.
    std::size_t ParseCount() const { return FParseCount; }

private:
    // Foreign: the folder is another user's; nothing in it is read or made.
    enum class TState { Unknown, Absent, Parsed, Unwritable, Foreign };
    struct TGathering {
        THiveBatch Batch;
    };

    const THiveDocument& ReadDocument();
    void Adopt(const THiveFolder& folder, TFileContents contents, bool lockHeld);
    void AdoptBroken(const THiveFolder& folder, const TFileContents& contents,
                     std::string_view reason, bool lockHeld);
    bool MoveAside(const THiveFolder& folder, const TFileIdentity& broken, std::string_view reason,
                   bool lockHeld);
    void Reset(TState state, std::optional<TFileIdentity> identity);
    void RemoveStaleTemporaries(const THiveFolder& folder);

    std::filesystem::path FFile;
    std::filesystem::path FFolder;
    std::string FName;
    std::string FLockName;
    TState FState = TState::Unknown;
    std::optional<TFileIdentity> FIdentity; // of the file last read
    std::string FBytes;                     // its bytes, when parsed
    THiveDocument FDocument;
    std::optional<TGathering> FGathering;
    std::optional<std::string> FForeignProblem;
    bool FUncommitted = false; // the document holds a batch's writes the file lacks
    bool FSwept = false;
    std::size_t FParseCount = 0;
};

} // namespace registry
