#pragma once
// Tests of the hook library as other programs meet it: hook_caller loads it
// in a process of its own and calls its exports; key_receiver, on a
// virtual display of the test's own, prints the key messages its window
// receives. The shared block is the real one of the display in $DISPLAY:
// each test has a display name of its own (a virtual display, or a name
// no display serves), so it never meets a running program's block, and
// removes its block before and after. Where the block's name is taken, the
// block is a file in the runtime folder: each test has one of its own.

#include "ChildProcess.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace krvhook::test {

// Commands of hook_caller.
std::string Set(std::uint32_t handle);
std::string Call(int code, int key, std::uint32_t keyData);

// Where the shared block of $DISPLAY lives, /dev/shm/_KRVHOOK.<uid>.<display>.
std::string BlockPath();
// Where it lives when that name is taken: in $XDG_RUNTIME_DIR.
std::string PrivateBlockPath();

// Runs hook_caller with `commands` and answers the lines it printed.
std::vector<std::string> CallHook(const std::vector<std::string>& commands);

class HookLibrary : public ::testing::Test {
protected:
    HookLibrary();
    ~HookLibrary() override;
    // From now on the block of the display $DISPLAY names now.
    void UseBlockOfThisDisplay();

private:
    std::optional<std::string> FPreviousDisplay;
    std::optional<std::string> FPreviousRuntime;
    std::string FRuntime;
    std::string FBlockName;
};

class KeyReceiving : public HookLibrary {
protected:
    KeyReceiving();

    // The lines key_receiver printed, up to and with `last`.
    std::vector<std::string> ReceivedUpTo(const std::string& last);

    support::TVirtualDisplay Display;
    std::unique_ptr<support::TRunningProgram> Receiver;
    std::uint32_t ReceivingWindow = 0;
    std::uint32_t OtherWindow = 0;
};

} // namespace krvhook::test
