// Files the registry editor exports as UTF-16 (little or big endian, with a
// byte-order mark) are read, and written back as UTF-8. Temporary files of
// writers killed before their rename are removed, under the lock, by the
// next program that reads or writes the file.

#include "HiveFixture.h"

namespace registrytest {
namespace {

std::string Utf16(std::string_view ascii, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        if (bigEndian) bytes += '\0';
        bytes += c;
        if (!bigEndian) bytes += '\0';
    }
    return bytes;
}

const std::string Exported = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orsolind Software\\Korvane]\r\n"
                             "\"X\"=dword:00000010\r\n"
                             "\"FSchemeName\"=\"Ocean\"\r\n";

TEST(Utf16File, IsReadAndWrittenBackAsUtf8) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        TScratchHive scratch;
        scratch.Write(Utf16(Exported, bigEndian));
        TRegistry registry = scratch.OpenMainKey();
        EXPECT_EQ(registry.ReadInteger("X"), 16);
        EXPECT_EQ(registry.ReadString("FSchemeName"), "Ocean");

        registry.WriteInteger("Y", 2);
        EXPECT_EQ(scratch.Read(), Exported + "\"Y\"=dword:00000002\r\n");
        EXPECT_FALSE(fs::exists(scratch.File.string() + ".bad"));
    }
}

const std::string KilledWritersFile = "registry.reg.tmp-Ab12Cd";

std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(HiveTest, TemporaryFileOfAKilledWriterIsRemovedByTheNextWrite) {
    Scratch.Write(std::string(Header) + MainSection);
    WriteFile(Scratch.HiveFolder / KilledWritersFile, "half a file");
    TRegistry registry = Scratch.OpenMainKey();
    // The first read happened while the test held no lock: it removed it already.
    EXPECT_TRUE(Leftovers(Scratch.HiveFolder).empty());

    WriteFile(Scratch.HiveFolder / KilledWritersFile, "half a file");
    registry.WriteInteger("X", 1);
    EXPECT_TRUE(Leftovers(Scratch.HiveFolder).empty());
    EXPECT_EQ(registry.ReadInteger("X"), 1);
}

TEST_F(HiveTest, TemporaryFileIsLeftAloneWhileAWriterHoldsTheLock) {
    Scratch.Write(std::string(Header) + MainSection);
    WriteFile(Scratch.HiveFolder / KilledWritersFile, "being written");
    WriteFile(Scratch.HiveFolder / "registry.reg.tmp-notOurs.txt", "someone else's");
    {
        const TFileLock writer(Scratch.File.string() + ".lock");
        TRegistry reader(Scratch.FreshHive());
        reader.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_TRUE(reader.OpenKeyReadOnly(MainKey));
        EXPECT_EQ(Leftovers(Scratch.HiveFolder).size(), 2u);
    }
    Scratch.OpenMainKey(Scratch.FreshHive()).WriteInteger("X", 1);
    EXPECT_EQ(Leftovers(Scratch.HiveFolder),
              std::vector<std::string>{"registry.reg.tmp-notOurs.txt"});
}

} // namespace
} // namespace registrytest
