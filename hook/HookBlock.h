#pragma once
// The shared block "_KRVHOOK": 8 bytes that every process of one user on
// one display with the library loaded sees alike, a POSIX shared-memory
// object created zero-filled by the first of them. Another user, or the
// same user on another display, has a block of its own. It is reachable
// only by its owner (mode 0600); one that another user owns, that others
// could open, or that is not a plain object (a symbolic link) is never
// used, so that nobody else can redirect the keys. Since the name is known
// to everyone, another user may take it first: the block is then a file of
// that name in the user's private folder (session/PrivateFolder.h), and
// the keys still arrive. The object stays until it is removed or the
// system restarts.

#include <cstdint>
#include <string>
#include <string_view>

namespace krvhook {

constexpr std::string_view HookBlockBaseName = "/_KRVHOOK";
constexpr unsigned HookBlockMode = 0600;

// The name of the shared-memory object (under /dev/shm):
// "/_KRVHOOK.<user id>.<display>", as session::UserDisplayName spells them.
std::string HookBlockNameFor(unsigned userId, std::string_view display);
// For this process: its effective user and $DISPLAY.
std::string HookBlockName();

struct THookBlock {
    std::uint32_t MainWindow; // the window the key messages go to, 0 for none
    std::uint32_t Hook;       // the installed hook; written by nobody, so 0
};
static_assert(sizeof(THookBlock) == 8);

// This process's view of the block, mapped while the object lives.
class TSharedBlock {
public:
    // Creates or opens the object, or the private file, and maps it; when
    // neither can be had there is no view.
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
