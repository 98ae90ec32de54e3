/*
 * Holds one pending text for the whole process, shared between threads under a mutex.
 */
#include "platform/registry/MovedAsideNotice.h"

#include <mutex>
#include <utility>

namespace registry {
namespace {

std::mutex NoticeGuard;
std::optional<std::string> PendingNotice;

} // namespace

std::optional<std::string> TakeMovedAsideNotice() {
    const std::lock_guard lock(NoticeGuard);
    // exchange empties the slot as well; an optional that was merely moved from would still count
    // as pending.
    return std::exchange(PendingNotice, std::nullopt);
}

void PostMovedAsideNotice(const std::string& text) {
    const std::lock_guard lock(NoticeGuard);
    if (PendingNotice)
        (*PendingNotice += '\n') += text;
    else
        PendingNotice = text;
}

} // namespace registry
