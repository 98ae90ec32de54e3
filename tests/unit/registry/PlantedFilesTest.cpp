// What someone else may leave in or around the settings folder: symbolic
// links where the store makes its lock, kept-aside and temporary files, and
// a folder that is not the user's own. No file is ever made where a link
// points, and another user's folder is neither read nor written.

#include "HiveFixture.h"

#include "OtherUser.h"

#include "platform/registry/MovedAsideNotice.h"

#include <unistd.h>

namespace registrytest {
namespace {

struct TPlantedLink {
    const char* Label;
    const char* Name;  // beside registry.reg
    std::string Bytes; // of registry.reg before the write
};

const std::string GoodFile = std::string(Header) + MainSection + "\"X\"=dword:00000001\n";

const TPlantedLink PlantedLinks[] = {
    {"the lock file", "registry.reg.lock", GoodFile},
    {"the first kept-aside name, with a broken file to keep", "registry.reg.bad",
     "not a settings file\n"},
};

TEST_F(HiveTest, PlantedLinkNeverMakesAFileWhereItPoints) {
    for (const TPlantedLink& planted : PlantedLinks) {
        SCOPED_TRACE(planted.Label);
        TScratchHive scratch;
        scratch.Write(planted.Bytes);
        const fs::path target = scratch.Folder.Path() / "target";
        fs::create_symlink(target, scratch.HiveFolder / planted.Name);
        TakeMovedAsideNotice();

        TRegistry registry = scratch.OpenMainKey();
        try {
            registry.WriteInteger("Y", 2);
        } catch (const ERegistryException&) {
            // Refusing the write is sound; following the link is not.
        }
        scratch.Hive->WriteProblem();
        EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "made where the link points";
        EXPECT_TRUE(fs::is_symlink(scratch.HiveFolder / planted.Name));
    }
}

// Root may write anywhere; another user's folder is refused all the same.
TEST_F(HiveTest, FolderOfAnotherUserIsNeitherReadNorWritten) {
    const support::TOtherUser other;
    if (!other.Available()) GTEST_SKIP() << other.Reason();
    Scratch.Write(GoodFile);
    TakeMovedAsideNotice();
    other.Give(Scratch.HiveFolder);
    const auto before = Snapshot(Scratch.Folder.Path());

    TRegistry registry(Scratch.Hive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.OpenKeyReadOnly(MainKey));
    EXPECT_FALSE(registry.OpenKey(MainKey, true));
    EXPECT_EQ(TakeMovedAsideNotice(), std::nullopt);
    const auto problem = Scratch.Hive->WriteProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "Settings cannot be saved: " + Scratch.HiveFolder.string() +
                            ": the folder belongs to another user; its settings are not used");
    EXPECT_THROW(Scratch.Hive->Apply(
                     {{HKEY_LOCAL_MACHINE, std::string(MainKey), "X", TRegValue::OfInteger(2)}}),
                 EHiveFileError);
    EXPECT_EQ(Snapshot(Scratch.Folder.Path()), before);

    // Given back, it is the user's settings again.
    ASSERT_EQ(::chown(Scratch.HiveFolder.c_str(), 0, 0), 0);
    EXPECT_EQ(Scratch.Hive->WriteProblem(), std::nullopt);
    EXPECT_EQ(Scratch.OpenMainKey().TryReadInteger("X"), 1);
}

} // namespace
} // namespace registrytest
