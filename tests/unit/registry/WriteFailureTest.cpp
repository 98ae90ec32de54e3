// A write that cannot be done raises "Failed to set data for '<name>'" and
// leaves the folder exactly as it was: the old file intact, no temporary
// file behind. The tests run as root, where permission bits stop nothing,
// so every refusal here is one that root meets too.

#include "HiveFixture.h"

#include <csignal>
#include <sys/resource.h>

namespace registrytest {
namespace {

// Holds the size a process may give a file, the stand-in for a full disk.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN); // report EFBIG instead of ending the process
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int);
};

struct TRefusal {
    const char* Label;
    // Makes the store's location refuse the write; what it returns lives
    // until the write has been tried.
    std::function<std::shared_ptr<void>(const TScratchHive&)> Refuse;
};

const std::string LongText(4096, 'x');

const TRefusal Refusals[] = {
    {"folder replaced by a file",
     [](const TScratchHive& scratch) {
         fs::remove_all(scratch.HiveFolder);
         WriteFile(scratch.HiveFolder, "a file where the folder was\n");
         return nullptr;
     }},
    {"lock file is a folder",
     [](const TScratchHive& scratch) {
         const fs::path lock = scratch.File.string() + ".lock";
         fs::remove(lock);
         fs::create_directory(lock);
         return nullptr;
     }},
    {"hive file is a folder",
     [](const TScratchHive& scratch) {
         fs::remove(scratch.File);
         fs::create_directory(scratch.File);
         return nullptr;
     }},
    {"broken file that cannot be kept aside",
     [](const TScratchHive& scratch) {
         WriteFile(scratch.File, "written by some other program\n");
         fs::create_directories(scratch.File.string() + ".bad/occupied");
         for (std::size_t number = 1; number < MaxKeptBadFiles; ++number)
             fs::create_directories(scratch.File.string() + ".bad." + std::to_string(number) +
                                    "/occupied");
         return nullptr;
     }},
    {"disk full",
     [](const TScratchHive& scratch) {
         return std::make_shared<TFileSizeLimit>(fs::file_size(scratch.File) + LongText.size() / 2);
     }},
};

TEST(WriteFailure, RaisesAndLeavesTheFolderAsItWas) {
    for (const TRefusal& refusal : Refusals) {
        SCOPED_TRACE(refusal.Label);
        TScratchHive scratch;
        TRegistry registry = scratch.OpenMainKey();
        registry.WriteString("Name", "old");
        const auto guard = refusal.Refuse(scratch);
        const auto before = Snapshot(scratch.Folder.Path());

        EXPECT_EQ(ErrorOf([&] { registry.WriteString("Name", LongText); }),
                  "Failed to set data for 'Name'");
        EXPECT_EQ(Snapshot(scratch.Folder.Path()), before);
    }
}

TEST_F(HiveTest, WriteWithoutAWritableKeyRaises) {
    Scratch.Write(std::string(Header) + MainSection);
    TRegistry registry(Scratch.Hive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(ErrorOf([&] { registry.WriteBool("FReverse", true); }),
              "Failed to set data for 'FReverse'");
    ASSERT_TRUE(registry.OpenKeyReadOnly(MainKey));
    EXPECT_EQ(ErrorOf([&] { registry.WriteString("FSchemeName", "x"); }),
              "Failed to set data for 'FSchemeName'");
    EXPECT_EQ(Scratch.Read(), std::string(Header) + MainSection);
}

TEST(WriteFailure, KeyThatCannotBeCreatedDoesNotOpen) {
    TTemporaryFolder folder;
    WriteFile(folder.Path() / "korvane", "a file where the folder would go\n");
    TRegistry registry(std::make_shared<THive>(folder.Path() / "korvane" / "registry.reg"));
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.OpenKey(MainKey, true));
    EXPECT_EQ(registry.CurrentPath(), "");
    EXPECT_EQ(ErrorOf([&] { registry.WriteInteger("X", 1); }), "Failed to set data for 'X'");
}

} // namespace
} // namespace registrytest
