#pragma once
// The file-system steps of the hive file: its folder, its identity for the
// cache, the advisory lock, reading, and the atomic replacement. Every file
// is reached relative to the folder held open, and every file the store
// makes is made without following a symbolic link.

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

// The folder is another user's: nothing in it is read or made.
class EForeignFolder : public EHiveFileError {
public:
    using EHiveFileError::EHiveFileError;
};

// The hive's folder, held open. Its owner is checked on the open
// descriptor, so a folder above it that is swapped meanwhile cannot send a
// later step elsewhere.
class THiveFolder {
public:
    // nullopt when there is no such folder (errno tells why). Throws EForeignFolder for a
    // folder of another user's, EHiveFileError when it cannot be opened.
    static std::optional<THiveFolder> Open(const std::filesystem::path& folder);
    // Creates it and its missing parents with mode 0700 first.
    static THiveFolder Ensure(const std::filesystem::path& folder);
    THiveFolder(THiveFolder&& other) noexcept;
    THiveFolder& operator=(THiveFolder&& other) noexcept;
    ~THiveFolder();
    THiveFolder(const THiveFolder&) = delete;
    THiveFolder& operator=(const THiveFolder&) = delete;

    int Descriptor() const { return FDescriptor; }
    const std::filesystem::path& Path() const { return FPath; }
    std::filesystem::path PathOf(std::string_view name) const { return FPath / name; }

private:
    THiveFolder(int descriptor, std::filesystem::path path)
        : FDescriptor(descriptor), FPath(std::move(path)) {}
    int FDescriptor;
    std::filesystem::path FPath;
};

// The folder a file of the hive is in; "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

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
    TFileLock(const THiveFolder& folder, std::string_view name);
    // The lock file by its path, in a folder that must exist.
    explicit TFileLock(const std::filesystem::path& lockFile);
    // nullopt when another process holds the lock or it cannot be taken.
    static std::optional<TFileLock> TryLock(const THiveFolder& folder, std::string_view name);
    TFileLock(TFileLock&& other) noexcept;
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

private:
    explicit TFileLock(int descriptor) : FDescriptor(descriptor) {}
    int FDescriptor;
};

// The status of a file in the folder; errno tells why not.
std::optional<struct stat> StatusOf(const THiveFolder& folder, std::string_view name);

// NoRoom: its bytes, or what they are read into, found no memory.
enum class TReadStatus { Absent, Unreadable, TooLarge, NoRoom, Read };

struct TFileContents {
    TReadStatus Status = TReadStatus::Absent;
    std::string Bytes;
    std::optional<TFileIdentity> Identity;
};

// The whole file, or why not; a file larger than maxSize is not read.
TFileContents ReadWholeFile(const THiveFolder& folder, std::string_view name, std::size_t maxSize);

// Writes `bytes` to a new temporary file beside `name`, flushes it to the
// disk, renames it over `name` and flushes the folder. On failure the old
// file is untouched and the temporary file removed. Returns the new file's
// identity.
TFileIdentity ReplaceFileAtomically(const THiveFolder& folder, std::string_view name,
                                    std::string_view bytes);

// Renames a file to the first of `names` that is free, never replacing a
// file, and flushes the folder. The name taken; nullopt when all are taken.
std::optional<std::string> RenameToFreeName(const THiveFolder& folder, std::string_view from,
                                            const std::vector<std::string>& names);

// Temporary files that ReplaceFileAtomically left beside `name` when its
// writer was killed. Only stale ones exist while the caller holds the lock.
std::vector<std::string> TemporaryFilesBeside(const THiveFolder& folder, std::string_view name);
void RemoveFiles(const THiveFolder& folder, const std::vector<std::string>& names);

// Why a replacement of the existing file would fail now, tried without
// changing it; nullopt when it would succeed or there is no such file.
std::optional<std::string> ReplacementProblem(const THiveFolder& folder, std::string_view name,
                                              std::string_view lockName);

} // namespace registry
