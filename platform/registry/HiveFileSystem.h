#pragma once
// The file-system steps of the hive file: its identity for the cache, the
// advisory lock, the folder, reading, and the atomic replacement.

#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace registry {

// A file system step that failed, with the system's reason.
class EHiveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which file, and which version of it: a file replaced by rename is another
// inode; a file changed in place has another size or modification time.
struct TFileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    std::timespec Modified{};

    static TFileIdentity Of(const struct stat& status);
    bool operator==(const TFileIdentity& other) const;
};

// An exclusive flock on a lock file of its own, held while alive. The lock
// file is opened anew each time: a descriptor shared with a forked child
// would not keep the two apart.
class TFileLock {
public:
    explicit TFileLock(const std::filesystem::path& lockFile);
    // nullopt when another process holds the lock or it cannot be taken.
    static std::optional<TFileLock> TryLock(const std::filesystem::path& lockFile);
    TFileLock(TFileLock&& other) noexcept;
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

private:
    explicit TFileLock(int descriptor) : FDescriptor(descriptor) {}
    int FDescriptor;
};

// Creates the folder and its missing parents with mode 0700.
void EnsureFolder(const std::filesystem::path& folder);

enum class TReadStatus { Absent, Unreadable, TooLarge, Read };

struct TFileContents {
    TReadStatus Status = TReadStatus::Absent;
    std::string Bytes;
    std::optional<TFileIdentity> Identity;
};

// The whole file, or why not; a file larger than maxSize is not read.
TFileContents ReadWholeFile(const std::filesystem::path& file, std::size_t maxSize);

// Writes `bytes` to a temporary file beside `file`, flushes it to the disk,
// renames it over `file` and flushes the folder. On failure the old file is
// untouched and the temporary file removed. Returns the new file's identity.
TFileIdentity ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Renames a file to the first of `names` that is free, never replacing a
// file, and flushes the folder. The name taken; nullopt when all are taken.
std::optional<std::filesystem::path>
RenameToFreeName(const std::filesystem::path& from,
                 const std::vector<std::filesystem::path>& names);

// Temporary files that ReplaceFileAtomically left beside `file` when its
// writer was killed. Only stale ones exist while the caller holds the lock.
std::vector<std::filesystem::path> TemporaryFilesBeside(const std::filesystem::path& file);
void RemoveFiles(const std::vector<std::filesystem::path>& files);

// Why a replacement of the existing `file` would fail now, tried without
// changing it; nullopt when it would succeed or there is no such file.
std::optional<std::string> ReplacementProblem(const std::filesystem::path& file,
                                              const std::filesystem::path& lockFile);

} // namespace registry
