#pragma once
// The shared block "_KRVHOOK": 8 bytes that every process with the library
// loaded sees alike, a POSIX shared-memory object created zero-filled by
// the first of them. It is reachable only by its owner (mode 0600); one
// that another user owns, that others could open, or that is not a plain
// object (a symbolic link) is refused, so that nobody else can redirect
// the keys. The object stays until it is removed or the system restarts.

#include <cstdint>

namespace krvhook {

// The name of the shared-memory object (under /dev/shm).
constexpr const char* HookBlockName = "/_KRVHOOK";
constexpr unsigned HookBlockMode = 0600;

struct THookBlock {
    std::uint32_t MainWindow; // the window the key messages go to, 0 for none
    std::uint32_t Hook;       // the installed hook; written by nobody, so 0
};
static_assert(sizeof(THookBlock) == 8);

// This process's view of the block, mapped while the object lives.
class TSharedBlock {
public:
    // Creates or opens the object and maps it; on refusal there is no view.
    TSharedBlock();
    ~TSharedBlock();
    TSharedBlock(const TSharedBlock&) = delete;
    TSharedBlock& operator=(const TSharedBlock&) = delete;

    bool IsAvailable() const { return FView != nullptr; }
    // 0 without a view.
    std::uint32_t MainWindow() const;
    // False without a view.
    bool SetMainWindow(std::uint32_t window);

private:
    THookBlock* FView = nullptr;
};

} // namespace krvhook
