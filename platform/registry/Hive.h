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

namespace registry {

class THive {
public:
    // A hive of its own on the file, as another running program has it.
    explicit THive(std::filesystem::path file);
    // The process-wide hive of the file: one instance per path.
    static std::shared_ptr<THive> Shared(const std::filesystem::path& file);

    const std::filesystem::path& File() const { return FFile; }

    // The document as the file holds it now. A missing file reads as empty;
    // so does a file that cannot be read or is not a hive file at all.
    const THiveDocument& Document();

    // Applies `change` to the file's current document and replaces the file
    // when `change` answers that it changed something. Throws EHiveFileError
    // when the file cannot be replaced, or must not be: it could not be read,
    // or is not a hive file and could not be moved aside.
    using TChange = std::function<bool(THiveDocument&)>;
    void Modify(const TChange& change);

    // How often the file has been parsed; the cache is observable in tests.
    std::size_t ParseCount() const { return FParseCount; }

private:
    enum class TState { Unknown, Absent, Parsed, Unwritable };

    void Adopt(TFileContents contents, bool lockHeld);
    void AdoptBroken(const TFileContents& contents, bool lockHeld);
    bool MoveAside(const TFileIdentity& broken, bool lockHeld);
    void Reset(TState state, std::optional<TFileIdentity> identity);

    std::filesystem::path FFile;
    std::filesystem::path FLockFile;
    std::filesystem::path FBadFile;
    TState FState = TState::Unknown;
    std::optional<TFileIdentity> FIdentity; // of the file last read
    std::string FBytes;                     // its bytes, when parsed
    THiveDocument FDocument;
    std::size_t FParseCount = 0;
};

} // namespace registry
