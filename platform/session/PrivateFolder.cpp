/*
 * Picks one folder that belongs to the effective user and hands it back held open, for later steps
 * to work through. Find tries its candidates in a fixed order and passes each to Open, which opens
 * first and then judges what it opened, so the checks and the later use concern the same folder.
 * The candidates come from environment variables, the host name and the user id. The resulting
 * object owns the descriptor until it is moved from or destroyed.
 */
#include "platform/session/PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace session {
namespace {

constexpr mode_t PrivateFolderMode = 0700;
constexpr mode_t OthersWrite = S_IWGRP | S_IWOTH;
constexpr mode_t OthersAccess = S_IRWXG | S_IRWXO;
constexpr const char* RuntimeVariable = "XDG_RUNTIME_DIR";
constexpr const char* CacheVariable = "XDG_CACHE_HOME";
constexpr const char* HomeVariable = "HOME";
constexpr const char* SharedTemporaryFolder = "/tmp";
constexpr const char* DefaultCacheFolder = "/.cache";
constexpr const char* CachedRuntimePrefix = "/runtime-";
constexpr const char* DescriptorFolder = "/proc/self/fd/";
constexpr std::size_t HostNameLength = 256;
constexpr char Replacement = '_';

// A relative value counts as unset, since the folder would otherwise depend on the current
// directory.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

bool MayStandInName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// The user's cache folder may be shared by several machines: each has its own.
std::string HostName() {
    // The extra zeroed byte ends the string even when a long name fills all 256 bytes.
    char name[HostNameLength + 1] = {};
    if (::gethostname(name, HostNameLength) != 0) return "localhost";
    std::string host(name);
    for (char& c : host)
        if (!MayStandInName(c)) c = Replacement;
    return host;
}

// "$XDG_CACHE_HOME/<program>/runtime-<host>", or under ~/.cache.
std::string CachedRuntimeFolder(std::string_view programName) {
    std::string cache = AbsoluteVariable(CacheVariable);
    if (cache.empty()) {
        const std::string home = AbsoluteVariable(HomeVariable);
        if (home.empty()) return {};
        cache = home + DefaultCacheFolder;
    }
    return cache + "/" + std::string(programName) + CachedRuntimePrefix + HostName();
}

// Creates the missing folders of the path, the new ones private.
void CreateFolders(const std::string& path) {
    // Starts past the leading slash: "/a/b" makes "/a", then "/a/b", where end is npos and substr
    // takes the whole path. A name that exists is passed over; another failure ends the walk
    // unreported, and Find learns the outcome from Open.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (::mkdir(part.c_str(), PrivateFolderMode) != 0 && errno != EEXIST) return;
        if (end == std::string::npos) return;
    }
}

} // namespace

std::optional<TPrivateFolder> TPrivateFolder::Open(const std::string& path, bool onlyOwner,
                                                   bool followLink) {
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    const int descriptor = ::open(path.c_str(), flags);
    if (descriptor < 0) return std::nullopt;
    // Takes ownership before the checks, so each failed return below closes the descriptor.
    TPrivateFolder folder(descriptor, path);
    struct stat status {};
    // Mode 0755 passes the write mask (0755 & 0022 is 0) but fails the access mask (0755 & 0077 is
    // 0055).
    if (::fstat(descriptor, &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid() ||
        (status.st_mode & (onlyOwner ? OthersAccess : OthersWrite)) != 0)
        return std::nullopt;
    return folder;
}

// The cached folder, once made, is kept: a copy started while another
// user's folder stood in the way found it, and so must every later copy,
// also after that folder is gone.
std::optional<TPrivateFolder> TPrivateFolder::Find(std::string_view programName) {
    // This candidate may be a link and may be readable by others; the ones below are opened with
    // the stricter settings.
    if (const std::string runtime = AbsoluteVariable(RuntimeVariable); !runtime.empty())
        if (auto folder = Open(runtime, false, true)) return folder;
    const std::string cached = CachedRuntimeFolder(programName);
    if (!cached.empty())
        if (auto folder = Open(cached, true, false)) return folder;
    const std::string shared = std::string(SharedTemporaryFolder) + "/" + std::string(programName) +
                               "-" + std::to_string(::geteuid());
    // Made only when the name is free; another user's stays as it is.
    ::mkdir(shared.c_str(), PrivateFolderMode);
    if (auto folder = Open(shared, true, false)) return folder;
    if (cached.empty()) return std::nullopt;
    CreateFolders(cached);
    return Open(cached, true, false);
}

TPrivateFolder::TPrivateFolder(TPrivateFolder&& other) noexcept
    : FDescriptor(std::exchange(other.FDescriptor, -1)), FPath(std::move(other.FPath)) {}

// Swapping leaves the old descriptor with the source, whose destructor closes it.
TPrivateFolder& TPrivateFolder::operator=(TPrivateFolder&& other) noexcept {
    std::swap(FDescriptor, other.FDescriptor);
    std::swap(FPath, other.FPath);
    return *this;
}

TPrivateFolder::~TPrivateFolder() {
    if (FDescriptor >= 0) ::close(FDescriptor);
}

// With descriptor 7, "lock" gives "/proc/self/fd/7/lock", which means this folder only within this
// process and while the descriptor stays open.
std::string TPrivateFolder::PathOf(std::string_view name) const {
    return DescriptorFolder + std::to_string(FDescriptor) + "/" + std::string(name);
}

} // namespace session
