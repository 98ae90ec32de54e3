/*
 * Does the file work under a hive: opening its folder, locking, reading with a size limit,
 * replacing, and moving a file to a free name. Calls on files go through the descriptor of an
 * opened THiveFolder, so they stay in one folder even if its path comes to mean another. A writer
 * takes a TFileLock first, then reads, then calls ReplaceFileAtomically; the functions here do not
 * check that the lock is held. Failures of a write are thrown as EHiveFileError, while reads and
 * probes report them in their result.
 */
#include "platform/registry/HiveFileSystem.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <new>
#include <random>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace registry {
namespace {

constexpr mode_t PrivateFolderMode = 0700;
constexpr mode_t PrivateFileMode = 0600;
// Includes the set-user, set-group and sticky bits besides the nine for access.
constexpr mode_t PermissionBits = 07777;
constexpr std::string_view TemporaryMark = ".tmp-";
constexpr std::size_t TemporaryUniquePart = 6;
constexpr std::string_view UniqueCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names are drawn again when one is taken; this many tries find a free one.
constexpr int TemporaryNameAttempts = 100;
constexpr std::size_t ReadChunk = 64 * 1024;
constexpr std::string_view ForeignFolderProblem = "the folder belongs to another user";
// O_EXCL makes the call fail on a name that is taken, which CreateTemporary needs to notice a
// clash.
constexpr int NewFileFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
// Without O_EXCL, since all programs must open the same lock file, whoever created it.
constexpr int LockFileFlags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;

// Takes the reason from errno, so nothing that may change errno can come between the failed call
// and this one. Places that clean up first save and restore it.
[[noreturn]] void ThrowSystemError(std::string_view step, const std::filesystem::path& path) {
    throw EHiveFileError(std::string(step) + " " + path.string() + ": " + std::strerror(errno));
}

std::string Name(std::string_view name) {
    return std::string(name);
}

void SyncFolder(const THiveFolder& folder) {
    // The rename has happened by now; a folder that cannot be flushed leaves
    // nothing to undo, so this is best effort.
    ::fsync(folder.Descriptor());
}

// One write may take only part of the bytes or be interrupted by a signal, so it goes on with the
// rest until none is left.
void WriteAll(int descriptor, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowSystemError("write", path);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Six of 62 characters give about 57 billion names, so a clash is rare; O_EXCL catches it when it
// happens.
std::string UniquePart() {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, UniqueCharacters.size() - 1);
    std::string part(TemporaryUniquePart, ' ');
    for (char& c : part)
        c = UniqueCharacters[pick(random)];
    return part;
}

// A new file of a free name "<beside>.tmp-XXXXXX": never one that exists,
// nor a symbolic link's target.
int CreateTemporary(const THiveFolder& folder, std::string_view beside, std::string& name) {
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        name = Name(beside) + std::string(TemporaryMark) + UniquePart();
        const int descriptor =
            ::openat(folder.Descriptor(), name.c_str(), NewFileFlags, PrivateFileMode);
        // Only a taken name is worth another try. Any other error returns -1 at once, with errno
        // telling the caller why.
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// The temporary file until it is renamed into place.
class TTemporaryFile {
public:
    TTemporaryFile(const THiveFolder& folder, std::string_view beside)
        : FFolder(folder), FDescriptor(CreateTemporary(folder, beside, FName)) {
        if (FDescriptor < 0) ThrowSystemError("create", folder.PathOf(FName));
    }
    // Unless the rename has happened, the file is removed again, so an exception at any step of a
    // replacement leaves the old file alone.
    ~TTemporaryFile() {
        if (FDescriptor >= 0) ::close(FDescriptor);
        if (!FRenamed) ::unlinkat(FFolder.Descriptor(), FName.c_str(), 0);
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    int Descriptor() const { return FDescriptor; }
    std::filesystem::path Path() const { return FFolder.PathOf(FName); }

    void Close() {
        const int descriptor = FDescriptor;
        // Cleared before the close, so that the destructor does not close the number a second time
        // when this throws.
        FDescriptor = -1;
        if (::close(descriptor) != 0) ThrowSystemError("close", Path());
    }
    void RenameTo(std::string_view file) {
        if (::renameat(FFolder.Descriptor(), FName.c_str(), FFolder.Descriptor(),
                       Name(file).c_str()) != 0)
            ThrowSystemError("rename", Path());
        FRenamed = true;
    }

private:
    const THiveFolder& FFolder;
    // Must be declared before FDescriptor: members are initialised in this order, and
    // CreateTemporary fills in the name while FDescriptor is being initialised.
    std::string FName;
    int FDescriptor;
    bool FRenamed = false;
};

int LockDescriptor(const THiveFolder& folder, std::string_view name) {
    return ::openat(folder.Descriptor(), Name(name).c_str(), LockFileFlags, PrivateFileMode);
}

void ReadBytes(int descriptor, std::size_t size, std::size_t maxSize, TFileContents& contents);

// Works upwards to the first folder that exists, then creates downwards. For /a/b/c with only /a
// present, it makes /a/b and then /a/b/c.
void CreateFolders(const std::filesystem::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) return; // Open tells what it is
    if (folder.has_parent_path() && folder.parent_path() != folder)
        CreateFolders(folder.parent_path());
    // EEXIST means that another program made the folder since the check above, which is just as
    // good.
    if (::mkdir(folder.c_str(), PrivateFolderMode) != 0 && errno != EEXIST)
        ThrowSystemError("create folder", folder);
}

} // namespace

std::optional<THiveFolder> THiveFolder::Open(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        // O_DIRECTORY also gives ENOTDIR when the path names a file, so that counts as no folder.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowSystemError("use folder", path);
    }
    // The object owns the descriptor from here on, so the throws below close it.
    THiveFolder opened(descriptor, path);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) ThrowSystemError("use folder", path);
    // Asked of the opened descriptor, so the answer holds for the very folder that is used later.
    // Root is refused another user's folder too.
    if (status.st_uid != ::geteuid())
        throw EForeignFolder(path.string() + ": " + std::string(ForeignFolderProblem));
    return opened;
}

THiveFolder THiveFolder::Ensure(const std::filesystem::path& folder) {
    if (!folder.empty()) CreateFolders(folder);
    std::optional<THiveFolder> opened = Open(folder);
    if (!opened) ThrowSystemError("use folder", folder); // errno says why
    return std::move(*opened);
}

THiveFolder::THiveFolder(THiveFolder&& other) noexcept
    : FDescriptor(other.FDescriptor), FPath(std::move(other.FPath)) {
    other.FDescriptor = -1;
}

// The swap hands the old descriptor to the other object, whose destructor closes it.
THiveFolder& THiveFolder::operator=(THiveFolder&& other) noexcept {
    std::swap(FDescriptor, other.FDescriptor);
    std::swap(FPath, other.FPath);
    return *this;
}

THiveFolder::~THiveFolder() {
    if (FDescriptor >= 0) ::close(FDescriptor);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// A file replaced by rename normally differs in its inode, one edited in place in its size or time
// of change.
TFileIdentity TFileIdentity::Of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

bool TFileIdentity::operator==(const TFileIdentity& other) const {
    return Device == other.Device && Inode == other.Inode && Size == other.Size &&
           Modified.tv_sec == other.Modified.tv_sec && Modified.tv_nsec == other.Modified.tv_nsec;
}

// Waits until the lock is free. The lock belongs to this one opening of the file, so a second
// TFileLock on the same name waits even for one held by the same thread, and would do so forever.
// That is why THive passes lockHeld along.
TFileLock::TFileLock(const THiveFolder& folder, std::string_view name)
    : FDescriptor(LockDescriptor(folder, name)) {
    if (FDescriptor < 0) ThrowSystemError("open", folder.PathOf(name));
    while (::flock(FDescriptor, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        // A constructor that throws gets no destructor call, so the descriptor is closed by hand,
        // and the close must not overwrite the reason.
        const int error = errno;
        ::close(FDescriptor);
        errno = error;
        ThrowSystemError("lock", folder.PathOf(name));
    }
}

// The folder is needed only while the lock file is opened; the lock lives on in its own
// descriptor.
TFileLock::TFileLock(const std::filesystem::path& lockFile)
    : TFileLock(THiveFolder::Ensure(FolderOf(lockFile)), lockFile.filename().string()) {}

// An empty result means either that another holds the lock or that the lock file cannot be opened.
std::optional<TFileLock> TFileLock::TryLock(const THiveFolder& folder, std::string_view name) {
    const int descriptor = LockDescriptor(folder, name);
    if (descriptor < 0) return std::nullopt;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    return TFileLock(descriptor);
}

TFileLock::TFileLock(TFileLock&& other) noexcept : FDescriptor(other.FDescriptor) {
    other.FDescriptor = -1;
}

// Closing releases the lock. The lock file stays: if it were deleted, one program could hold the
// old file while another locks a new one of the same name.
TFileLock::~TFileLock() {
    if (FDescriptor >= 0) ::close(FDescriptor);
}

// Callers read errno after an empty result to tell a missing file from one that cannot be
// examined. A symbolic link is followed.
std::optional<struct stat> StatusOf(const THiveFolder& folder, std::string_view name) {
    struct stat status {};
    if (::fstatat(folder.Descriptor(), Name(name).c_str(), &status, 0) != 0) return std::nullopt;
    return status;
}

TFileContents ReadWholeFile(const THiveFolder& folder, std::string_view name, std::size_t maxSize) {
    TFileContents contents;
    const int descriptor =
        ::openat(folder.Descriptor(), Name(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const bool absent = errno == ENOENT || errno == ENOTDIR;
        contents.Status = absent ? TReadStatus::Absent : TReadStatus::Unreadable;
        return contents;
    }
    struct TCloser {
        int Descriptor;
        ~TCloser() { ::close(Descriptor); }
    } closer{descriptor};
    // Stands as the answer unless a later step proves better, so a failed read needs no code of
    // its own.
    contents.Status = TReadStatus::Unreadable;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return contents;
    // Taken before the bytes are read: if the file changes during the read, its status no longer
    // matches, and the next access reads it again.
    contents.Identity = TFileIdentity::Of(status);
    if (static_cast<std::size_t>(status.st_size) > maxSize) {
        contents.Status = TReadStatus::TooLarge;
        return contents;
    }
    // Read in place: no chunk copies, and one byte more than the limit tells
    // a file that grew meanwhile.
    try {
        ReadBytes(descriptor, static_cast<std::size_t>(status.st_size), maxSize, contents);
    } catch (const std::bad_alloc&) {
        contents.Bytes = std::string();
        contents.Status = TReadStatus::NoRoom;
    }
    return contents;
}

namespace {

// Starts with one byte more than the file's size, so the read that finds the end needs no larger
// buffer. A file of 100 bytes gets the minimum of 65536, one of 200000 gets 200001.
void ReadBytes(int descriptor, std::size_t size, std::size_t maxSize, TFileContents& contents) {
    const std::size_t expected = size + 1;
    contents.Bytes.resize(std::min(maxSize + 1, std::max(expected, ReadChunk)));
    std::size_t filled = 0;
    for (;;) {
        // Reached when the file has grown since fstat. As filled is at least 1 and at most maxSize
        // here, the new size is always larger, so the read below never asks for zero bytes, which
        // would look like the end.
        if (filled == contents.Bytes.size())
            contents.Bytes.resize(std::min(maxSize + 1, filled * 2));
        const ssize_t got =
            ::read(descriptor, contents.Bytes.data() + filled, contents.Bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled > maxSize) {
            contents.Status = TReadStatus::TooLarge;
            break;
        }
        if (got == 0) {
            contents.Status = TReadStatus::Read;
            break;
        }
    }
    // Bytes are kept only from a complete read; a partial one must not pass for the file. The
    // slack of the first buffer is then given back.
    contents.Bytes.resize(contents.Status == TReadStatus::Read ? filled : 0);
    contents.Bytes.shrink_to_fit();
}

} // namespace

// The order matters: permissions are set before any content is written, and the content is flushed
// before the rename, so that after a crash the name does not stand for a half-written file. Until
// the rename succeeds, readers see the old file whole.
TFileIdentity ReplaceFileAtomically(const THiveFolder& folder, std::string_view name,
                                    std::string_view bytes) {
    TTemporaryFile temporary(folder, name);
    // The new file keeps the old one's permissions; a new one is private.
    const auto old = StatusOf(folder, name);
    const mode_t mode = old ? old->st_mode & PermissionBits : PrivateFileMode;
    if (::fchmod(temporary.Descriptor(), mode) != 0) ThrowSystemError("chmod", temporary.Path());
    WriteAll(temporary.Descriptor(), bytes, temporary.Path());
    if (::fsync(temporary.Descriptor()) != 0) ThrowSystemError("flush", temporary.Path());
    // The rename changes neither inode, size nor modification time, so this status also describes
    // the file in place, and the caller need not read back what it wrote.
    struct stat written {};
    if (::fstat(temporary.Descriptor(), &written) != 0) ThrowSystemError("stat", temporary.Path());
    temporary.Close();
    temporary.RenameTo(name);
    SyncFolder(folder);
    return TFileIdentity::Of(written);
}

// Tries the names in order and returns the one used, or nullopt when all are taken and the file
// stays where it is.
std::optional<std::string> RenameToFreeName(const THiveFolder& folder, std::string_view from,
                                            const std::vector<std::string>& names) {
    const int at = folder.Descriptor();
    const std::string source = Name(from);
    for (const std::string& to : names) {
        // A hard link fails on a name that is taken, also by a symbolic link,
        // where rename would replace it; the link itself is not followed.
        if (::linkat(at, source.c_str(), at, to.c_str(), 0) != 0) {
            if (errno == EEXIST) continue;
            ThrowSystemError("link", folder.PathOf(from));
        }
        // If the old name cannot be removed, the new link is taken back, so the file does not end
        // up under two names.
        if (::unlinkat(at, source.c_str(), 0) != 0) {
            const int error = errno;
            ::unlinkat(at, to.c_str(), 0);
            errno = error;
            ThrowSystemError("unlink", folder.PathOf(from));
        }
        SyncFolder(folder);
        return to;
    }
    return std::nullopt;
}

std::vector<std::string> TemporaryFilesBeside(const THiveFolder& folder, std::string_view name) {
    const std::string prefix = Name(name) + std::string(TemporaryMark);
    std::vector<std::string> found;
    // Opened anew because closedir closes the descriptor it was given, and the folder still needs
    // its own.
    const int listing = ::openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return found;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return found;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view candidate = entry->d_name;
        // The exact length spares other files: for "registry.reg" a match has 17 + 6 = 23
        // characters, so "registry.reg.tmp-old" is left alone.
        if (candidate.size() == prefix.size() + TemporaryUniquePart &&
            candidate.starts_with(prefix))
            found.emplace_back(candidate);
    }
    ::closedir(entries);
    return found;
}

// Call it with the lock held; otherwise one of the names may belong to a writer still at work.
void RemoveFiles(const THiveFolder& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        ::unlinkat(folder.Descriptor(), name.c_str(), 0); // one gone already is what we wanted
}

// Tries the steps of a replacement without touching the file itself. A missing file returns
// nullopt at once, before the lock file and the folder are tried.
std::optional<std::string> ReplacementProblem(const THiveFolder& folder, std::string_view name,
                                              std::string_view lockName) {
    const auto problem = [&](std::string_view file, int error) {
        return folder.PathOf(file).string() + ": " + std::strerror(error);
    };
    const auto status = StatusOf(folder, name);
    if (!status) return errno == ENOENT ? std::nullopt : std::optional(problem(name, errno));
    if (!S_ISREG(status->st_mode)) return problem(name, S_ISDIR(status->st_mode) ? EISDIR : EINVAL);
    // An immutable or append-only file refuses the rename over it, even to root.
    if (const int descriptor =
            ::openat(folder.Descriptor(), Name(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        descriptor >= 0) {
        int flags = 0;
        // Not every file system knows these flags; where the question fails, the check is skipped.
        const bool known = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        ::close(descriptor);
        if (known && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0) return problem(name, EPERM);
    }
    // Opened, and created if need be, but not locked, so this never waits for another writer.
    const int lock = LockDescriptor(folder, lockName);
    if (lock < 0) return problem(lockName, errno);
    ::close(lock);
    // Creating a file and removing it again shows whether the folder accepts new ones, which
    // permissions or a read-only file system may prevent.
    std::string probe;
    const int descriptor = CreateTemporary(folder, name, probe);
    if (descriptor < 0) return folder.Path().string() + ": " + std::strerror(errno);
    ::close(descriptor);
    ::unlinkat(folder.Descriptor(), probe.c_str(), 0);
    return std::nullopt;
}

} // namespace registry
