// Another user on the machine takes the block's well-known name before the
// program starts. The keys still reach the window; only where no private
// place for the block is left either does SetMainHandle say it failed, and
// the keys are still passed on.

#include "HookLibraryFixture.h"
#include "OtherUser.h"

#include "hook/HookBlock.h"
#include "platform/keyboard/Hook.h"
#include "platform/keyboard/KeyData.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace krvhook::test {
namespace {

constexpr int M = 77;
constexpr std::uint32_t MScan = 50;
constexpr mode_t EveryoneMayWrite = 0666;
constexpr auto ExitTimeout = std::chrono::seconds(10);

// The name taken as a plain object open to everyone, owned by `uid`.
void TakeName(const std::string& name, uid_t uid) {
    const int object = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, EveryoneMayWrite);
    ASSERT_GE(object, 0);
    EXPECT_EQ(ftruncate(object, sizeof(THookBlock)), 0);
    EXPECT_EQ(fchmod(object, EveryoneMayWrite), 0);
    EXPECT_EQ(fchown(object, uid, uid), 0);
    close(object);
}

TEST_F(KeyReceiving, KeysReachTheWindowWhenAnotherUserTookTheName) {
    support::TOtherUser other;
    if (!other.Available()) GTEST_SKIP() << other.Reason();
    TakeName(HookBlockName(), other.Uid());
    EXPECT_EQ(CallHook({Set(ReceivingWindow),
                        Call(keyboard::HC_ACTION, M, keyboard::KeyData(MScan, false, false))}),
              (std::vector<std::string>{"set true", "call 0"}));
    EXPECT_EQ(ReceivedUpTo("key 77 down"), std::vector<std::string>{"key 77 down"});
}

// Run as the other user, whose every place root took first: the shared
// name, $XDG_RUNTIME_DIR (none), the folder under /tmp, and no home.
TEST_F(HookLibrary, BlockThatCannotBeHadIsSaidAndKeysArePassedOn) {
    support::TOtherUser other;
    if (!other.Available()) GTEST_SKIP() << other.Reason();
    const std::string uid = std::to_string(other.Uid());
    const std::string display = std::getenv("DISPLAY");
    const std::string name = HookBlockNameFor(other.Uid(), display);
    TakeName(name, geteuid());
    const std::filesystem::path shared = "/tmp/korvane-" + uid;
    std::filesystem::remove_all(shared);
    std::filesystem::create_directory(shared);

    support::TProgramOptions options;
    options.Environment = {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME=/nonexistent"};
    support::TRunningProgram caller(
        {"setpriv", "--reuid=" + uid, "--regid=" + uid, "--clear-groups", KORVANE_HOOK_CALLER,
         Set(0x00A00007), Call(keyboard::HC_ACTION, M, keyboard::KeyData(MScan, false, false))},
        options);
    EXPECT_EQ(caller.ReadLine(ExitTimeout), "set false");
    EXPECT_EQ(caller.ReadLine(ExitTimeout), "call 0");
    EXPECT_EQ(caller.WaitForExit(ExitTimeout), 0);
    EXPECT_TRUE(std::filesystem::is_empty(shared)) << "a block was made in a folder of root's";
    shm_unlink(name.c_str());
    std::filesystem::remove_all(shared);
}

} // namespace
} // namespace krvhook::test
