// Settings files that are valid but shaped to hurt a reader: long runs of
// blank lines and keys nested thousands of levels deep read like any other,
// keep every byte on a rewrite, and a file whose reading finds no memory is
// kept aside like a broken one instead of ending the program.

#include "HiveFixture.h"
#include "SettingsShapes.h"

#include "platform/registry/MovedAsideNotice.h"

#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace registrytest {
namespace {

constexpr std::size_t BlankLines = 80000;
constexpr std::size_t DeepLevels = 40000;

std::string DeepPath(std::size_t levels) {
    std::string path = "SOFTWARE";
    for (std::size_t level = 0; level < levels; ++level)
        path += "\\a";
    return path;
}

TEST_F(HiveTest, LongRunOfBlankLinesReadsAndSurvivesARewrite) {
    const std::string blanks(BlankLines, '\n');
    const std::string original =
        std::string(Header) + blanks + MainSection + "\"X\"=dword:00000007\n";
    Scratch.Write(original);

    TRegistry registry = Scratch.OpenMainKey();
    EXPECT_EQ(registry.TryReadInteger("X"), 7);
    registry.WriteInteger("Y", 8);
    EXPECT_EQ(Scratch.Read(), original + "\"Y\"=dword:00000008\n");
}

TEST_F(HiveTest, DeepKeyReadsWithEveryParentAndTakesNewValues) {
    const std::string deep = DeepPath(DeepLevels);
    Scratch.Write(std::string(Header) + MainSection +
                  "\"X\"=dword:00000001\n\n[HKEY_LOCAL_MACHINE\\" + deep +
                  "]\n\"Deep\"=dword:00000002\n");

    TRegistry registry(Scratch.Hive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(registry.KeyExists(DeepPath(DeepLevels / 2)));
    EXPECT_FALSE(registry.KeyExists(DeepPath(DeepLevels + 1)));
    ASSERT_TRUE(registry.OpenKey(deep, false));
    EXPECT_EQ(registry.TryReadInteger("Deep"), 2);
    registry.WriteInteger("Deeper", 3);
    EXPECT_EQ(
        Scratch.FreshHive()->Document().FindValue(HKEY_LOCAL_MACHINE, deep, "Deeper")->Integer, 3u);
    EXPECT_EQ(Scratch.OpenMainKey(Scratch.FreshHive()).TryReadInteger("X"), 1);
}

std::size_t AddressSpaceBytes() {
    std::ifstream status("/proc/self/status");
    std::string field;
    std::size_t kilobytes = 0;
    while (status >> field)
        if (field == "VmSize:" && status >> kilobytes) break;
    return kilobytes * 1024;
}

// Room enough for the program and a file of the largest size, not for every
// entry such a file can make; far more than a deep key needs.
constexpr std::size_t SpareAddressSpace = 24 * 1024 * 1024;

enum TChildResult { Read = 10, MovedAside = 11, Neither = 12 };

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeLimited = false; // the sanitizer reserves terabytes
#elif defined(__has_feature)
constexpr bool AddressSpaceCanBeLimited = !__has_feature(address_sanitizer);
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif

struct TTightCase {
    const char* Label;
    std::string Bytes;
    TChildResult Expected;
};

// Reads the file in a child with little room, and answers what became of it.
TChildResult ReadWithLittleRoom(const TScratchHive& scratch) {
    const pid_t child = ::fork();
    if (child < 0) return Neither;
    if (child == 0) {
        const rlim_t limit = AddressSpaceBytes() + SpareAddressSpace;
        const rlimit bound{limit, limit};
        ::setrlimit(RLIMIT_AS, &bound);
        try {
            TRegistry registry(scratch.Hive);
            registry.SetRootKey(HKEY_LOCAL_MACHINE);
            const bool read = registry.OpenKeyReadOnly(MainKey) && registry.TryReadInteger("X");
            const auto notice = TakeMovedAsideNotice();
            const bool kept = !read && !fs::exists(scratch.File) &&
                              fs::exists(scratch.File.string() + ".bad") && notice &&
                              notice->find("no memory") != std::string::npos;
            std::_Exit(read ? Read : kept ? MovedAside : Neither);
        } catch (...) {
            std::_Exit(Neither); // what would have ended the program
        }
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return Neither;
    return static_cast<TChildResult>(WEXITSTATUS(status));
}

TEST(TightMemory, FileReadsOrIsKeptAsideButNeverEndsTheProgram) {
    if (!AddressSpaceCanBeLimited) GTEST_SKIP() << "address space cannot be limited here";
    const TTightCase cases[] = {
        {"a key 40 000 levels deep",
         std::string(Header) + MainSection + "\"X\"=dword:00000001\n\n[HKEY_LOCAL_MACHINE\\" +
             DeepPath(DeepLevels) + "]\n",
         Read},
        {"values filling the largest file",
         shapes::MakeSettingsFile(shapes::TShape::ManyValues, MaxHiveFileSize - 1024), MovedAside},
    };
    for (const TTightCase& tight : cases) {
        SCOPED_TRACE(tight.Label);
        TScratchHive scratch;
        scratch.Write(tight.Bytes);
        TakeMovedAsideNotice();
        EXPECT_EQ(ReadWithLittleRoom(scratch), tight.Expected);
    }
}

} // namespace
} // namespace registrytest
