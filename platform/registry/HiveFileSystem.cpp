#include "platform/registry/HiveFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace registry {
namespace {

constexpr mode_t PrivateFolderMode = 0700;
constexpr mode_t PrivateFileMode = 0600;
constexpr mode_t PermissionBits = 07777;
constexpr std::string_view TemporaryMark = ".tmp-";
constexpr std::string_view TemporarySuffix = ".tmp-XXXXXX";
constexpr std::size_t TemporaryUniquePart = TemporarySuffix.size() - TemporaryMark.size();
constexpr std::size_t ReadChunk = 64 * 1024;

[[noreturn]] void ThrowSystemError(std::string_view step, const std::filesystem::path& path) {
    throw EHiveFileError(std::string(step) + " " + path.string() + ": " + std::strerror(errno));
}

void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    // The rename has happened by now; a folder that cannot be flushed leaves
    // nothing to undo, so this is best effort.
    ::fsync(descriptor);
    ::close(descriptor);
}

void WriteAll(int descriptor, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowSystemError("write", path);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The temporary file until it is renamed into place.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::filesystem::path& beside)
        : FPath(beside.string() + std::string(TemporarySuffix)),
          FDescriptor(::mkostemp(FPath.data(), O_CLOEXEC)) {
        if (FDescriptor < 0) ThrowSystemError("create", FPath);
    }
    ~TTemporaryFile() {
        if (FDescriptor >= 0) ::close(FDescriptor);
        if (!FRenamed) ::unlink(FPath.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    int Descriptor() const { return FDescriptor; }
    const std::string& Path() const { return FPath; }

    void Close() {
        const int descriptor = FDescriptor;
        FDescriptor = -1;
        if (::close(descriptor) != 0) ThrowSystemError("close", FPath);
    }
    void RenameTo(const std::filesystem::path& file) {
        if (::rename(FPath.c_str(), file.c_str()) != 0) ThrowSystemError("rename", FPath);
        FRenamed = true;
    }

private:
    std::string FPath;
    int FDescriptor;
    bool FRenamed = false;
};

} // namespace

TFileIdentity TFileIdentity::Of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

bool TFileIdentity::operator==(const TFileIdentity& other) const {
    return Device == other.Device && Inode == other.Inode && Size == other.Size &&
           Modified.tv_sec == other.Modified.tv_sec && Modified.tv_nsec == other.Modified.tv_nsec;
}

TFileLock::TFileLock(const std::filesystem::path& lockFile)
    : FDescriptor(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, PrivateFileMode)) {
    if (FDescriptor < 0) ThrowSystemError("open", lockFile);
    while (::flock(FDescriptor, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(FDescriptor);
        errno = error;
        ThrowSystemError("lock", lockFile);
    }
}

std::optional<TFileLock> TFileLock::TryLock(const std::filesystem::path& lockFile) {
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, PrivateFileMode);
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

TFileLock::~TFileLock() {
    if (FDescriptor >= 0) ::close(FDescriptor);
}

void EnsureFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return; // the working folder
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return;
        errno = ENOTDIR;
        ThrowSystemError("use folder", folder);
    }
    if (folder.has_parent_path() && folder.parent_path() != folder)
        EnsureFolder(folder.parent_path());
    if (::mkdir(folder.c_str(), PrivateFolderMode) != 0 && errno != EEXIST)
        ThrowSystemError("create folder", folder);
}

TFileContents ReadWholeFile(const std::filesystem::path& file, std::size_t maxSize) {
    TFileContents contents;
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        const bool absent = errno == ENOENT || errno == ENOTDIR;
        contents.Status = absent ? TReadStatus::Absent : TReadStatus::Unreadable;
        return contents;
    }
    contents.Status = TReadStatus::Unreadable;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        contents.Identity = TFileIdentity::Of(status);
        if (static_cast<std::size_t>(status.st_size) > maxSize) {
            contents.Status = TReadStatus::TooLarge;
        } else {
            // Read in place: no chunk copies, and one byte more than the
            // limit tells a file that grew meanwhile.
            const std::size_t expected = static_cast<std::size_t>(status.st_size) + 1;
            contents.Bytes.resize(std::min(maxSize + 1, std::max(expected, ReadChunk)));
            std::size_t filled = 0;
            for (;;) {
                if (filled == contents.Bytes.size())
                    contents.Bytes.resize(std::min(maxSize + 1, filled * 2));
                const ssize_t got = ::read(descriptor, contents.Bytes.data() + filled,
                                           contents.Bytes.size() - filled);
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
            contents.Bytes.resize(contents.Status == TReadStatus::Read ? filled : 0);
            contents.Bytes.shrink_to_fit();
        }
    }
    ::close(descriptor);
    return contents;
}

TFileIdentity ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    TTemporaryFile temporary(file);
    // The new file keeps the old one's permissions; a new one is private.
    struct stat old {};
    const mode_t mode =
        ::stat(file.c_str(), &old) == 0 ? old.st_mode & PermissionBits : PrivateFileMode;
    if (::fchmod(temporary.Descriptor(), mode) != 0) ThrowSystemError("chmod", temporary.Path());
    WriteAll(temporary.Descriptor(), bytes, temporary.Path());
    if (::fsync(temporary.Descriptor()) != 0) ThrowSystemError("flush", temporary.Path());
    struct stat written {};
    if (::fstat(temporary.Descriptor(), &written) != 0) ThrowSystemError("stat", temporary.Path());
    temporary.Close();
    temporary.RenameTo(file);
    SyncFolder(file.parent_path());
    return TFileIdentity::Of(written);
}

std::optional<std::filesystem::path>
RenameToFreeName(const std::filesystem::path& from,
                 const std::vector<std::filesystem::path>& names) {
    for (const std::filesystem::path& to : names) {
        // A hard link fails on a name that is taken, where rename would replace it.
        if (::link(from.c_str(), to.c_str()) != 0) {
            if (errno == EEXIST) continue;
            ThrowSystemError("link", from);
        }
        if (::unlink(from.c_str()) != 0) {
            const int error = errno;
            ::unlink(to.c_str());
            errno = error;
            ThrowSystemError("unlink", from);
        }
        SyncFolder(from.parent_path());
        return to;
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> TemporaryFilesBeside(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(TemporaryMark);
    std::vector<std::filesystem::path> found;
    std::error_code error;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() == prefix.size() + TemporaryUniquePart && name.starts_with(prefix))
            found.push_back(entry->path());
    }
    return found;
}

void RemoveFiles(const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& file : files)
        ::unlink(file.c_str()); // one that is gone already is what we wanted
}

std::optional<std::string> ReplacementProblem(const std::filesystem::path& file,
                                              const std::filesystem::path& lockFile) {
    const auto problem = [&](const std::filesystem::path& path, int error) {
        return path.string() + ": " + std::strerror(error);
    };
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(problem(file, errno));
    if (!S_ISREG(status.st_mode)) return problem(file, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    // An immutable or append-only file refuses the rename over it, even to root.
    if (const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        descriptor >= 0) {
        int flags = 0;
        const bool known = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        ::close(descriptor);
        if (known && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0) return problem(file, EPERM);
    }
    const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, PrivateFileMode);
    if (lock < 0) return problem(lockFile, errno);
    ::close(lock);
    std::string probe = file.string() + std::string(TemporarySuffix);
    const int descriptor = ::mkostemp(probe.data(), O_CLOEXEC);
    if (descriptor < 0) return problem(file.parent_path(), errno);
    ::close(descriptor);
    ::unlink(probe.c_str());
    return std::nullopt;
}

} // namespace registry
