// A batch gathers the writes of every registry object on the hive and
// replaces the file once: the same values, the later of two writes winning,
// and on a failure the writes before it kept and the failing one named.

#include "HiveFixture.h"

#include "platform/registry/RegistryBatch.h"

#include <sys/stat.h>

namespace registrytest {
namespace {

const std::string MouseKey = "\\Control Panel\\Mouse";

ino_t InodeOf(const fs::path& file) {
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_ino;
}

// Each write on a fresh registry object, as the program's setters do them.
void WriteTo(const TScratchHive& scratch, HKEY root, const std::string& key, std::string_view name,
             std::int32_t value) {
    TRegistry registry(scratch.Hive);
    registry.SetRootKey(root);
    ASSERT_TRUE(registry.OpenKey(key, true));
    registry.WriteInteger(name, value);
}

TEST_F(HiveTest, BatchWritesEveryValueInOneReplacement) {
    Scratch.Write(std::string(Header) + MainSection + "\"X\"=dword:00000001\n");
    const ino_t before = InodeOf(Scratch.File);
    {
        TRegistryBatch batch(Scratch.Hive);
        WriteTo(Scratch, HKEY_LOCAL_MACHINE, std::string(MainKey), "X", 2);
        WriteTo(Scratch, HKEY_CURRENT_USER, MouseKey, "Speed", 3);
        WriteTo(Scratch, HKEY_LOCAL_MACHINE, std::string(MainKey), "X", 4);
        // Nothing is written until the commit, but reads see the gathered writes.
        EXPECT_EQ(InodeOf(Scratch.File), before);
        EXPECT_EQ(Scratch.OpenMainKey().ReadInteger("X"), 4);
        batch.Commit();
    }
    EXPECT_EQ(Scratch.Read(), std::string(Header) + MainSection + "\"X\"=dword:00000004\n\n" +
                                  "[HKEY_CURRENT_USER\\Control Panel\\Mouse]\n" +
                                  "\"Speed\"=dword:00000003\n");
    EXPECT_EQ(Snapshot(Scratch.HiveFolder).size(), 2u); // the file and its lock, nothing else
}

TEST_F(HiveTest, BatchKeepsWhatAnotherProgramWroteMeanwhile) {
    Scratch.OpenMainKey().WriteInteger("Theirs", 1);
    TRegistryBatch batch(Scratch.Hive);
    WriteTo(Scratch, HKEY_LOCAL_MACHINE, std::string(MainKey), "Ours", 2);
    Scratch.OpenMainKey(Scratch.FreshHive()).WriteInteger("Theirs", 5);
    batch.Commit();

    TRegistry later = Scratch.OpenMainKey(Scratch.FreshHive());
    EXPECT_EQ(later.ReadInteger("Theirs"), 5);
    EXPECT_EQ(later.ReadInteger("Ours"), 2);
}

TEST_F(HiveTest, BatchStopsAtTheFirstValueTheFileCannotHold) {
    TRegistryBatch batch(Scratch.Hive);
    TRegistry registry = Scratch.OpenMainKey();
    registry.WriteInteger("Before", 1);
    registry.WriteString("Broken", "\xFF not UTF-8");
    registry.WriteInteger("After", 2);
    EXPECT_EQ(ErrorOf([&] { batch.Commit(); }), "Failed to set data for 'Broken'");

    TRegistry later = Scratch.OpenMainKey(Scratch.FreshHive());
    EXPECT_EQ(later.ReadInteger("Before"), 1);
    EXPECT_FALSE(later.ValueExists("Broken"));
    EXPECT_FALSE(later.ValueExists("After"));
}

TEST(BatchWrite, FileThatCannotBeReplacedNamesTheFirstValue) {
    TScratchHive scratch;
    scratch.OpenMainKey().WriteInteger("Old", 1);
    const auto before = Snapshot(scratch.Folder.Path());
    TRegistryBatch batch(scratch.Hive);
    TRegistry registry = scratch.OpenMainKey();
    registry.WriteInteger("First", 1);
    registry.WriteInteger("Second", 2);
    fs::remove(scratch.File.string() + ".lock");
    fs::create_directory(scratch.File.string() + ".lock");
    EXPECT_EQ(ErrorOf([&] { batch.Commit(); }), "Failed to set data for 'First'");
    fs::remove(scratch.File.string() + ".lock");
    auto after = Snapshot(scratch.Folder.Path());
    EXPECT_EQ(after.erase("korvane/registry.reg.lock"), 0u);
    EXPECT_EQ(after.size() + 1, before.size());
    EXPECT_EQ(after["korvane/registry.reg"], before.at("korvane/registry.reg"));
}

TEST_F(HiveTest, BatchNotCommittedWritesNothing) {
    Scratch.OpenMainKey().WriteInteger("X", 1);
    const std::string before = Scratch.Read();
    {
        TRegistryBatch batch(Scratch.Hive);
        Scratch.OpenMainKey().WriteInteger("X", 2);
    }
    EXPECT_EQ(Scratch.Read(), before);
    Scratch.OpenMainKey().WriteInteger("X", 3); // writes go straight to the file again
    EXPECT_EQ(Scratch.OpenMainKey(Scratch.FreshHive()).ReadInteger("X"), 3);
}

} // namespace
} // namespace registrytest
