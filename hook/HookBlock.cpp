#include "HookBlock.h"

#include "platform/session/PrivateFolder.h"
#include "platform/session/SessionName.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace krvhook {
namespace {

// The object may vanish between a failed creation and the opening.
constexpr int OpenAttempts = 2;
constexpr mode_t OthersAccess = S_IRWXG | S_IRWXO;
constexpr int NoObject = -1;
// The program the library serves: its private folder holds the block when
// the shared-memory name cannot be had.
constexpr std::string_view ProgramName = "korvane";

bool IsOurs(int object) {
    struct stat status {};
    return fstat(object, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & OthersAccess) == 0;
}

// Its creator may not have sized it yet, or ended before it did.
bool HoldsBlock(int object) {
    struct stat status {};
    if (fstat(object, &status) != 0) return false;
    return status.st_size >= static_cast<off_t>(sizeof(THookBlock)) ||
           ftruncate(object, sizeof(THookBlock)) == 0;
}

int Refuse(int object) {
    close(object);
    return NoObject;
}

// NoFollow: a symbolic link planted under the name is refused, not followed.
int OpenObject() {
    const std::string name = HookBlockName();
    for (int attempt = 0; attempt < OpenAttempts; ++attempt) {
        const int created = shm_open(
            name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, HookBlockMode);
        if (created >= 0) {
            // The exact mode, whatever the umask; the new object is zero-filled.
            if (fchmod(created, HookBlockMode) != 0 || !HoldsBlock(created)) return Refuse(created);
            return created;
        }
        if (errno != EEXIST) return NoObject;
        const int opened = shm_open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0);
        if (opened >= 0) return IsOurs(opened) && HoldsBlock(opened) ? opened : Refuse(opened);
        if (errno != ENOENT) return NoObject;
    }
    return NoObject;
}

// Another user may have taken the shared-memory name first (or there is no
// shared memory at all): then the block is a file of the same name in the
// user's private folder, which every process of the user finds alike.
int OpenPrivateFile() {
    const auto folder = session::TPrivateFolder::Find(ProgramName);
    if (!folder) return NoObject;
    const std::string name = HookBlockName().substr(1); // without the leading '/'
    const int file = openat(folder->Descriptor(), name.c_str(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, HookBlockMode);
    if (file < 0) return NoObject;
    return IsOurs(file) && HoldsBlock(file) ? file : Refuse(file);
}

} // namespace

std::string HookBlockNameFor(unsigned userId, std::string_view display) {
    return std::string(HookBlockBaseName) + "." + session::UserDisplayName(userId, display);
}

std::string HookBlockName() {
    return std::string(HookBlockBaseName) + "." + session::UserDisplayName();
}

TSharedBlock::TSharedBlock() {
    int object = OpenObject();
    if (object == NoObject) object = OpenPrivateFile();
    if (object == NoObject) return;
    void* view = mmap(nullptr, sizeof(THookBlock), PROT_READ | PROT_WRITE, MAP_SHARED, object, 0);
    // The mapping keeps the object; the descriptor is not needed.
    close(object);
    if (view != MAP_FAILED) FView = static_cast<THookBlock*>(view);
}

TSharedBlock::~TSharedBlock() {
    if (FView) munmap(FView, sizeof(THookBlock));
}

// Other processes write the words at any time: whole-word reads and writes.
std::uint32_t TSharedBlock::MainWindow() const {
    if (!FView) return 0;
    return std::atomic_ref<std::uint32_t>(FView->MainWindow).load(std::memory_order_relaxed);
}

bool TSharedBlock::SetMainWindow(std::uint32_t window) {
    if (!FView) return false;
    std::atomic_ref<std::uint32_t>(FView->MainWindow).store(window, std::memory_order_relaxed);
    return true;
}

} // namespace krvhook
