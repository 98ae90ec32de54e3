#include "HookBlock.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace krvhook {
namespace {

constexpr char NamePartSeparator = '.';
constexpr char DisplaySeparator = ':';
constexpr char Replacement = '_';
// Far below the file-name limit of 255, with room for the rest of the name.
constexpr std::size_t MaxDisplayLength = 200;

bool MayStandInName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_' || c == ':';
}

// ":0.1" -> ":0": the screen number after the display number.
std::string_view WithoutScreen(std::string_view display) {
    const std::size_t colon = display.rfind(DisplaySeparator);
    if (colon == std::string_view::npos) return display;
    const std::size_t dot = display.find(NamePartSeparator, colon);
    return dot == std::string_view::npos ? display : display.substr(0, dot);
}

// The object may vanish between a failed creation and the opening.
constexpr int OpenAttempts = 2;
constexpr mode_t OthersAccess = S_IRWXG | S_IRWXO;
constexpr int NoObject = -1;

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

} // namespace

std::string HookBlockNameFor(unsigned userId, std::string_view display) {
    std::string name = std::string(HookBlockBaseName) + NamePartSeparator + std::to_string(userId);
    display = WithoutScreen(display).substr(0, MaxDisplayLength);
    if (display.empty()) return name;
    name += NamePartSeparator;
    for (const char c : display)
        name += MayStandInName(c) ? c : Replacement;
    return name;
}

std::string HookBlockName() {
    const char* display = std::getenv("DISPLAY");
    return HookBlockNameFor(geteuid(), display ? display : "");
}

TSharedBlock::TSharedBlock() {
    const int object = OpenObject();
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
