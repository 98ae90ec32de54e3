// Opening and creating keys: what exists, what gets written, and how names
// are matched and spelled.

#include "HiveFixture.h"

#include <sys/stat.h>

namespace registrytest {
namespace {

// Checks how TRegistry opens and creates keys by comparing the whole hive file with the text it
// should hold. Tests that need a bare registry choose a root key before opening anything; the
// others get one from the fixture with the main key already open. Expected files are put together
// from the header and the section lines built here, so spelling, order and blank lines all count.
// Since registries made from Scratch.Hive share one hive, keys created through one object stay in
// the file for the next.
std::string SectionOf(std::string_view key) {
    return "[HKEY_LOCAL_MACHINE\\" + std::string(key) + "]\n";
}

TEST_F(HiveTest, OneStartUpCreatesTheMainColorsAndPresetKeys) {
    std::vector<std::string> keys{std::string(MainKey), std::string(ColorsKey)};
    for (int preset = 1; preset <= PresetCount; ++preset)
        keys.push_back(PresetKey(preset));

    std::string expected(Header);
    for (const std::string& key : keys) {
        // A new registry on each pass shows that the keys add up in the file and not in one
        // object.
        TRegistry registry(Scratch.Hive);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_TRUE(registry.OpenKey(key, true));
        EXPECT_EQ(registry.CurrentPath(), key);
        // The first section follows the header directly; each later one is set off by one blank
        // line.
        expected += (key == MainKey ? "" : "\n") + SectionOf(key);
    }
    EXPECT_EQ(Scratch.Read(), expected);
}

TEST_F(HiveTest, MissingKeyOpensOnlyWhenItMayBeCreated) {
    TRegistry registry(Scratch.Hive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.OpenKey(MainKey, false));
    EXPECT_FALSE(registry.OpenKeyReadOnly(MainKey));
    // This must come before the creating open below, which makes the file.
    EXPECT_FALSE(fs::exists(Scratch.File)) << "nothing is written for a key not created";

    EXPECT_TRUE(registry.OpenKey(MainKey, true));
    EXPECT_TRUE(registry.KeyExists("\\SOFTWARE\\Orsolind Software"))
        << "a parent exists because its child does";
    EXPECT_EQ(Scratch.Read(), std::string(Header) + SectionOf(MainKey));
}

TEST_F(HiveTest, OpeningAnExistingKeyWritesNothing) {
    Scratch.Write(std::string(Header) + SectionOf(MainKey));
    struct stat before {};
    ASSERT_EQ(::stat(Scratch.File.c_str(), &before), 0);
    Scratch.OpenMainKey();
    struct stat after {};
    ASSERT_EQ(::stat(Scratch.File.c_str(), &after), 0);
    // A rewrite that puts a new file in place of the old one changes the inode even when the bytes
    // are equal, which comparing contents would miss.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(HiveTest, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
    const std::string lowerCase = std::string(Header) +
                                  "[hkey_local_machine\\software\\orsolind software\\korvane]\n"
                                  "\"fidletime\"=dword:00000005\n";
    Scratch.Write(lowerCase);
    TRegistry registry = Scratch.OpenMainKey();
    EXPECT_EQ(registry.ReadInteger("FIdleTime"), 5);
    registry.WriteInteger("FIDLETIME", 7);
    ASSERT_TRUE(registry.OpenKey("COLORS", true));
    // The stored spelling wins for the key and for the value, though both were addressed in other
    // cases. Only the new last part, COLORS, is spelled as the caller gave it, below its parent's
    // lower-case path.
    EXPECT_EQ(Scratch.Read(),
              std::string(Header) +
                  "[hkey_local_machine\\software\\orsolind software\\korvane]\n"
                  "\"fidletime\"=dword:00000007\n"
                  "\n"
                  "[hkey_local_machine\\software\\orsolind software\\korvane\\COLORS]\n");
}

TEST_F(HiveTest, RelativePathsStartAtTheOpenKeyAndRootsAreSeparate) {
    TRegistry registry = Scratch.OpenMainKey();
    ASSERT_TRUE(registry.OpenKey("Preset1", true));
    EXPECT_EQ(registry.CurrentPath(), PresetKey(1));
    // The leading backslash makes the path start at the root; without it the key would be made
    // below Preset1.
    ASSERT_TRUE(registry.OpenKey("\\" + std::string(MouseKey), true));
    EXPECT_EQ(registry.CurrentPath(), MouseKey);
    registry.WriteInteger("DoubleClickSpeed", 400);

    registry.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_EQ(registry.CurrentPath(), "") << "changing the root closes the key";
    EXPECT_FALSE(registry.OpenKey(MouseKey, false));
    ASSERT_TRUE(registry.OpenKey(MouseKey, true));
    // The value 400 was written under the other root, so the key of the same path created here has
    // no such value.
    EXPECT_EQ(registry.GetDataType("DoubleClickSpeed"), TRegDataType::rdNone);
}

} // namespace
} // namespace registrytest
