/*
 * Gives each test an environment of its own and talks to the helper programs through their printed
 * lines. The constructor saves DISPLAY and XDG_RUNTIME_DIR before replacing them, and the
 * destructor puts them back. The block's name follows DISPLAY, so it must be taken anew whenever
 * that variable changes.
 */
#include "HookLibraryFixture.h"

#include "hook/HookBlock.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace krvhook::test {
namespace {

constexpr auto LineTimeout = std::chrono::seconds(10);
constexpr const char* SharedMemoryFolder = "/dev/shm";
// A display name of the test's own that no X server serves.
constexpr const char* UnservedDisplayPrefix = ":krvhook-test-";
constexpr const char* RuntimeTemplate = "/tmp/korvane-hook-runtime.XXXXXX";

} // namespace

std::string Set(std::uint32_t handle) {
    return "set:" + std::to_string(handle);
}

// The key data goes out as an unsigned decimal: Call(0, 77, 0x320001) gives "call:0:77:3276801",
// which hook_caller reads back as the same number.
std::string Call(int code, int key, std::uint32_t keyData) {
    return "call:" + std::to_string(code) + ":" + std::to_string(key) + ":" +
           std::to_string(keyData);
}

std::vector<std::string> CallHook(const std::vector<std::string>& commands) {
    std::vector<std::string> arguments{KORVANE_HOOK_CALLER};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    support::TRunningProgram caller(arguments);
    std::vector<std::string> lines;
    while (const std::optional<std::string> line = caller.ReadLine(LineTimeout))
        lines.push_back(*line);
    EXPECT_EQ(caller.WaitForExit(LineTimeout), 0) << "hook_caller failed";
    return lines;
}

HookLibrary::HookLibrary() {
    if (const char* display = std::getenv("DISPLAY")) FPreviousDisplay = display;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) FPreviousRuntime = runtime;
    std::string runtime = RuntimeTemplate;
    if (!mkdtemp(runtime.data())) throw std::runtime_error("no runtime folder");
    FRuntime = runtime;
    setenv("XDG_RUNTIME_DIR", FRuntime.c_str(), 1);
    setenv("DISPLAY", (std::string(UnservedDisplayPrefix) + std::to_string(getpid())).c_str(), 1);
    // Only after DISPLAY is set, or the block removed here would be that of the user's own
    // display.
    UseBlockOfThisDisplay();
}

HookLibrary::~HookLibrary() {
    shm_unlink(FBlockName.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(FRuntime, ignored);
    // A variable that was unset before is unset again, not left empty.
    if (FPreviousRuntime)
        setenv("XDG_RUNTIME_DIR", FPreviousRuntime->c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    if (FPreviousDisplay)
        setenv("DISPLAY", FPreviousDisplay->c_str(), 1);
    else
        unsetenv("DISPLAY");
}

// Removes the block used so far, if any, then a leftover under the new name, so the test starts
// without one.
void HookLibrary::UseBlockOfThisDisplay() {
    if (!FBlockName.empty()) shm_unlink(FBlockName.c_str());
    FBlockName = HookBlockName();
    shm_unlink(FBlockName.c_str());
}

std::string BlockPath() {
    return std::string(SharedMemoryFolder) + HookBlockName();
}

// XDG_RUNTIME_DIR must be set, as the fixture does: a string cannot be made from null.
std::string PrivateBlockPath() {
    return std::string(std::getenv("XDG_RUNTIME_DIR")) + HookBlockName();
}

KeyReceiving::KeyReceiving() {
    // Display is built after the base constructor has chosen a block, so the choice is made again
    // here.
    UseBlockOfThisDisplay();
    support::TProgramOptions options;
    options.Environment = {"QT_QPA_PLATFORM=xcb"};
    Receiver = std::make_unique<support::TRunningProgram>(
        std::vector<std::string>{KORVANE_KEY_RECEIVER}, options);
    const std::optional<std::string> windows = Receiver->ReadLine(LineTimeout);
    std::istringstream fields(windows.value_or(""));
    std::string word;
    // "windows 12 34" gives 12 and 34; without a line both handles stay 0.
    fields >> word >> ReceivingWindow >> OtherWindow;
    EXPECT_EQ(word, "windows") << "key_receiver did not start: " << windows.value_or("nothing");
}

std::vector<std::string> KeyReceiving::ReceivedUpTo(const std::string& last) {
    std::vector<std::string> lines;
    // Unexpected lines before the last one are kept, so the caller's comparison shows them. If the
    // last never comes, the lines read until then are returned.
    while (const std::optional<std::string> line = Receiver->ReadLine(LineTimeout)) {
        lines.push_back(*line);
        if (*line == last) break;
    }
    return lines;
}

} // namespace krvhook::test
