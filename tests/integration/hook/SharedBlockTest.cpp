// The shared block: created for its owner only, shared by every process
// that loads the library, and refused when someone else could reach it.

#include "HookLibraryFixture.h"

#include "hook/HookBlock.h"
#include "platform/keyboard/Hook.h"
#include "platform/keyboard/KeyData.h"
#include "platform/loader/Library.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace krvhook::test {
namespace {

// An arbitrary nonzero handle for the tests that need no real window; zero is what a fresh block
// holds, so it could not show that something was stored.
constexpr std::uint32_t SomeWindow = 0x00A00007;
constexpr int M = 77;
constexpr std::uint32_t MScan = 50;
constexpr uid_t Nobody = 65534;
constexpr mode_t EveryoneMayWrite = 0666;

// Reads the block as a plain file, without going through the library. The block starts zeroed, so
// a file that cannot be opened gives zeros, the same as a fresh block.
THookBlock ReadBlock(const std::string& path) {
    THookBlock block{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(&block), sizeof block);
    return block;
}

TEST_F(HookLibrary, CreatesAZeroFilledBlockOnlyItsOwnerCanReach) {
    // No window is set in this run, so what is read below is the block's initial content.
    EXPECT_EQ(CallHook({Call(keyboard::HC_ACTION, M, keyboard::KeyData(MScan, false, false))}),
              std::vector<std::string>{"call 0"});
    struct stat status {};
    // lstat does not follow links, so a symbolic link under the block's name would fail the
    // S_ISREG check instead of passing as its target.
    ASSERT_EQ(lstat(BlockPath().c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so none of those
    // may be set either.
    EXPECT_EQ(status.st_mode & 07777, HookBlockMode);
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_EQ(status.st_size, static_cast<off_t>(sizeof(THookBlock)));
    const THookBlock block = ReadBlock(BlockPath());
    EXPECT_EQ(block.MainWindow, 0u);
    EXPECT_EQ(block.Hook, 0u);

    // The block outlives the program that created it, so this second run stores its window in the
    // one checked above; Hook must stay zero.
    EXPECT_EQ(CallHook({Set(SomeWindow)}), std::vector<std::string>{"set true"});
    EXPECT_EQ(ReadBlock(BlockPath()).MainWindow, SomeWindow);
    EXPECT_EQ(ReadBlock(BlockPath()).Hook, 0u);
}

// One way for the name to be taken before the library gets to it. Rows that change the owner need
// root, and are skipped with a printed note otherwise.
struct TForeignBlockRow {
    const char* Name;
    bool NeedsRoot;
    // Plants the object under the block's name; answers what to check after.
    std::function<std::string(const std::string& folder)> Plant;
};

int CreateObject() {
    // O_EXCL makes this fail on a name already in use, so a row plants a fresh object or none; the
    // caller must unlink the name first.
    return shm_open(HookBlockName().c_str(), O_RDWR | O_CREAT | O_EXCL, HookBlockMode);
}

const TForeignBlockRow ForeignBlocks[] = {
    {"owned by another user", true,
     [](const std::string&) {
         const int object = CreateObject();
         EXPECT_EQ(ftruncate(object, sizeof(THookBlock)), 0);
         // Size and requested mode are those of a proper block, leaving the owner as the one
         // reason to refuse it. Giving a file away takes root.
         EXPECT_EQ(fchown(object, Nobody, Nobody), 0);
         close(object);
         return BlockPath();
     }},
    {"open to the group and others", false,
     [](const std::string&) {
         const int object = CreateObject();
         EXPECT_EQ(ftruncate(object, sizeof(THookBlock)), 0);
         // fchmod is not narrowed by the umask, so the object really gets 0666 wherever the test
         // runs.
         EXPECT_EQ(fchmod(object, EveryoneMayWrite), 0);
         close(object);
         return BlockPath();
     }},
    {"a symbolic link to another file", false,
     [](const std::string& folder) {
         const std::string target = folder + "/target";
         // The target holds zeros, so a window written through the link would show up in it. Its
         // path is returned, not the link's, because that is the file to inspect.
         std::ofstream(target, std::ios::binary).write("\0\0\0\0\0\0\0\0", sizeof(THookBlock));
         std::filesystem::create_symlink(target, BlockPath());
         return target;
     }},
};

// Whoever made the name first, the library never uses what someone else
// could reach: it keeps a block of its own in the private folder instead.
TEST_F(HookLibrary, NeverUsesABlockSomeoneElseCouldReachAndKeepsOneOfItsOwn) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvane-block-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const TForeignBlockRow& row : ForeignBlocks) {
        SCOPED_TRACE(row.Name);
        if (row.NeedsRoot && geteuid() != 0) {
            std::printf("Not root: skipped a block %s.\n", row.Name);
            continue;
        }
        // Both names must be free before each row: a leftover object would make the planting fail,
        // and a private block from the previous row already holds SomeWindow, which would satisfy
        // the last check by itself.
        shm_unlink(HookBlockName().c_str());
        std::filesystem::remove(PrivateBlockPath());
        const std::string planted = row.Plant(folder.string());
        EXPECT_EQ(CallHook({Set(SomeWindow),
                            Call(keyboard::HC_ACTION, M, keyboard::KeyData(MScan, false, false))}),
                  (std::vector<std::string>{"set true", "call 0"}));
        // The two reads belong together: the planted object stayed untouched, and the window went
        // to the private block.
        EXPECT_EQ(ReadBlock(planted).MainWindow, 0u);
        struct stat status {};
        ASSERT_EQ(lstat(PrivateBlockPath().c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777, HookBlockMode);
        EXPECT_EQ(ReadBlock(PrivateBlockPath()).MainWindow, SomeWindow);
    }
    shm_unlink(HookBlockName().c_str());
    std::filesystem::remove_all(folder);
}

// The screen number is dropped, so ":0.1" and ":0" share a block, but only after the colon: the
// dot in "org.xquartz:0" stays. Slashes become underscores, since a shared memory name may have
// just its leading one.
TEST(HookBlockName, NamesTheUserAndTheDisplay) {
    const struct {
        const char* Display;
        const char* Name;
    } names[] = {
        {":0", "/_KRVHOOK.1000.:0"},
        {":0.1", "/_KRVHOOK.1000.:0"},
        {"localhost:10.0", "/_KRVHOOK.1000.localhost:10"},
        {"/tmp/launch-x/org.xquartz:0", "/_KRVHOOK.1000._tmp_launch-x_org.xquartz:0"},
        {"", "/_KRVHOOK.1000"},
    };
    for (const auto& name : names)
        EXPECT_EQ(HookBlockNameFor(1000, name.Display), name.Name) << name.Display;
    EXPECT_EQ(HookBlockNameFor(0, ":0"), "/_KRVHOOK.0.:0");
    // Linux limits a file name to 255 bytes, so a very long display name has to be shortened.
    EXPECT_LT(HookBlockNameFor(1000, std::string(1000, 'x')).size(), 255u);
}

TEST_F(HookLibrary, EachDisplayHasABlockOfItsOwn) {
    const std::string firstBlock = BlockPath();
    EXPECT_EQ(CallHook({Set(SomeWindow)}), std::vector<std::string>{"set true"});
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    const std::string first = std::getenv("DISPLAY");
    setenv("DISPLAY", (first + "-second").c_str(), 1);
    const std::string secondBlock = BlockPath();
    EXPECT_EQ(CallHook({Set(SomeWindow + 1)}), std::vector<std::string>{"set true"});

    EXPECT_NE(firstBlock, secondBlock);
    EXPECT_EQ(ReadBlock(firstBlock).MainWindow, SomeWindow);
    EXPECT_EQ(ReadBlock(secondBlock).MainWindow, SomeWindow + 1);
    // HookBlockName follows DISPLAY, so the second block has to be unlinked before the variable is
    // restored.
    shm_unlink(HookBlockName().c_str());
    setenv("DISPLAY", first.c_str(), 1);
}

// A second user's program on the same display stores its window in a block
// of that user's, and the first user's block keeps its own.
TEST_F(HookLibrary, AnotherUserOnTheSameDisplayHasABlockOfItsOwn) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run a program as another user";
    EXPECT_EQ(CallHook({Set(SomeWindow)}), std::vector<std::string>{"set true"});
    // User, group and supplementary groups are all given up, so the caller keeps no access through
    // root's groups.
    support::TRunningProgram other({"setpriv", "--reuid=" + std::to_string(Nobody),
                                    "--regid=" + std::to_string(Nobody), "--clear-groups",
                                    KORVANE_HOOK_CALLER, Set(SomeWindow + 1)});
    EXPECT_EQ(other.ReadLine(std::chrono::seconds(10)), "set true");
    EXPECT_EQ(other.WaitForExit(std::chrono::seconds(10)), 0);

    // The name is worked out for the other user's ID, as HookBlockName would give this process's
    // own.
    const std::string othersName = HookBlockNameFor(Nobody, std::getenv("DISPLAY"));
    const std::string othersBlock = "/dev/shm" + othersName;
    struct stat status {};
    ASSERT_EQ(lstat(othersBlock.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, Nobody);
    EXPECT_EQ(ReadBlock(othersBlock).MainWindow, SomeWindow + 1);
    EXPECT_EQ(ReadBlock(BlockPath()).MainWindow, SomeWindow);
    shm_unlink(othersName.c_str());
}

TEST_F(KeyReceiving, ASecondProcessSeesTheHandleTheFirstStored) {
    // This process is the first, loading the library through its path.
    loader::TLibraryHandle library = loader::LoadLibrary("KRVHOOK.dll");
    ASSERT_NE(library, nullptr);
    const auto setMainHandle =
        reinterpret_cast<bool (*)(std::uint32_t)>(loader::GetProcAddress(library, "SetMainHandle"));
    ASSERT_NE(setMainHandle, nullptr);
    // Only this process stores the handle. The program run next makes just the key call, so the
    // message can reach the window only if it finds the handle in the shared block.
    EXPECT_TRUE(setMainHandle(ReceivingWindow));

    EXPECT_EQ(CallHook({Call(keyboard::HC_ACTION, M, keyboard::KeyData(MScan, false, false))}),
              std::vector<std::string>{"call 0"});
    EXPECT_EQ(ReceivedUpTo("key 77 down"), std::vector<std::string>{"key 77 down"});
    EXPECT_TRUE(loader::FreeLibrary(library));
}

} // namespace
} // namespace krvhook::test
