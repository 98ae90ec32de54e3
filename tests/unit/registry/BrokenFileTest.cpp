// A file that is not a registry file at all is kept aside as
// registry.reg.bad and the hive reads as empty; a later write starts a new
// file. A file that cannot be kept aside stays as it is.

#include "HiveFixture.h"

namespace registrytest {
namespace {

std::string Utf16Le(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii)
        (bytes += c) += '\0';
    return bytes;
}

struct TBrokenFile {
    const char* Label;
    std::string Bytes;
};

const TBrokenFile BrokenFiles[] = {
    {"plain text", "volume=80\nmute=off\n"},
    {"binary bytes", std::string("\x7F"
                                 "ELF\0\0\x01\x02",
                                 8)},
    {"UTF-16 export of the registry editor", Utf16Le("Windows Registry Editor Version 5.00\r\n")},
    {"header not on the first line", "\n" + std::string(Header) + MainSection},
    {"unknown editor version", "REGEDIT5\n\n" + MainSection},
};

TEST_F(HiveTest, BrokenFileIsKeptAsideAndReadsAsEmpty) {
    const fs::path bad = Scratch.File.string() + ".bad";
    // The cases share one folder, so each one replaces the previous .bad file.
    for (const TBrokenFile& broken : BrokenFiles) {
        SCOPED_TRACE(broken.Label);
        Scratch.Write(broken.Bytes);

        TRegistry registry(Scratch.FreshHive());
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_FALSE(registry.OpenKeyReadOnly(MainKey));
        EXPECT_FALSE(fs::exists(Scratch.File));
        EXPECT_EQ(ReadFile(bad), broken.Bytes);

        ASSERT_TRUE(registry.OpenKey(MainKey, true));
        registry.WriteInteger("X", 1);
        EXPECT_EQ(Scratch.Read(), std::string(Header) + MainSection + "\"X\"=dword:00000001\n");
        EXPECT_EQ(ReadFile(bad), broken.Bytes);
    }
}

TEST_F(HiveTest, BrokenFileThatCannotBeKeptAsideReadsAsEmptyAndStays) {
    const std::string garbage = "not a registry file\n";
    Scratch.Write(garbage);
    fs::create_directories(Scratch.File.string() + ".bad/occupied");

    TRegistry registry(Scratch.Hive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.KeyExists(MainKey));
    EXPECT_FALSE(registry.OpenKey(MainKey, true));
    EXPECT_EQ(Scratch.Read(), garbage);
}

TEST_F(HiveTest, EmptyFileIsAnEmptyHive) {
    Scratch.Write("");
    Scratch.OpenMainKey().WriteInteger("X", 1);
    EXPECT_EQ(Scratch.Read(), std::string(Header) + MainSection + "\"X\"=dword:00000001\n");
    EXPECT_FALSE(fs::exists(Scratch.File.string() + ".bad"));
}

} // namespace
} // namespace registrytest
