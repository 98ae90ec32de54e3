// A file that is not a registry file at all is moved aside, under a name
// that no earlier one holds, the user is told once where it went, and the
// hive reads as empty; a later write starts a new file. A file that cannot
// be moved aside stays as it is.

#include "HiveFixture.h"

#include "platform/registry/MovedAsideNotice.h"

namespace registrytest {
namespace {

// Feeds the store files it must refuse and checks where their bytes end up. The first test writes
// each table entry to the same hive path, lets a read move it aside, then writes a value to start
// a new file, so the set of kept files grows with every round. The other tests cover the limits:
// no free name to move to, a file that is too big, and an empty file, which is not treated as
// broken. The notice is taken before the hive is opened, so that one found later belongs to that
// hive.
std::string Utf16Le(std::string_view ascii) {
    // The byte-order mark for little endian; each character then goes low byte first, so 'v'
    // becomes 76 00.
    std::string bytes = "\xFF\xFE";
    for (char c : ascii)
        (bytes += c) += '\0';
    return bytes;
}

struct TBrokenFile {
    const char* Label;
    std::string Bytes;
};

// The binary literal is split after \x7F because the E would otherwise be read as another hex
// digit, and its length of 8 is given because it contains NUL bytes. The bytes 00 D8 form the unit
// D800, a high surrogate with no partner.
const TBrokenFile BrokenFiles[] = {
    {"plain text", "volume=80\nmute=off\n"},
    {"binary bytes", std::string("\x7F"
                                 "ELF\0\0\x01\x02",
                                 8)},
    {"UTF-16 text that is no registry file", Utf16Le("volume=80\r\n")},
    {"UTF-16 with a lone surrogate",
     Utf16Le("Windows Registry Editor Version 5.00\r\n") + std::string("\x00\xD8", 2)},
    {"UTF-16 with an odd byte count", Utf16Le("Windows Registry Editor Version 5.00\r\n") + "A"},
    {"header not on the first line", "\n" + std::string(Header) + MainSection},
    {"unknown editor version", "REGEDIT5\n\n" + MainSection},
};

// Number 0 gives registry.reg.bad, number 1 gives registry.reg.bad.1.
fs::path KeptName(const fs::path& file, std::size_t number) {
    return file.string() + ".bad" + (number == 0 ? "" : "." + std::to_string(number));
}

TEST_F(HiveTest, BrokenFileIsMovedAsideBesideEarlierOnesAndReadsAsEmpty) {
    TakeMovedAsideNotice();
    // The cases share one folder: each one is kept beside those before it.
    for (std::size_t number = 0; number < std::size(BrokenFiles); ++number) {
        const TBrokenFile& broken = BrokenFiles[number];
        SCOPED_TRACE(broken.Label);
        Scratch.Write(broken.Bytes);

        // A fresh hive has nothing in memory from the round before, so it must read the broken
        // file.
        TRegistry registry(Scratch.FreshHive());
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        // Opening read-only creates no key, so the missing file below is the work of the read
        // alone.
        EXPECT_FALSE(registry.OpenKeyReadOnly(MainKey));
        EXPECT_FALSE(fs::exists(Scratch.File));
        const fs::path kept = KeptName(Scratch.File, number);
        EXPECT_EQ(ReadFile(kept), broken.Bytes);
        const auto notice = TakeMovedAsideNotice();
        ASSERT_TRUE(notice);
        EXPECT_NE(notice->find(kept.string()), std::string::npos) << *notice;
        EXPECT_EQ(TakeMovedAsideNotice(), std::nullopt);

        ASSERT_TRUE(registry.OpenKey(MainKey, true));
        registry.WriteInteger("X", 1);
        EXPECT_EQ(Scratch.Read(), std::string(Header) + MainSection + "\"X\"=dword:00000001\n");
        // Runs up to and including the current number: in the third round .bad, .bad.1 and .bad.2
        // must all hold their own bytes.
        for (std::size_t earlier = 0; earlier <= number; ++earlier)
            EXPECT_EQ(ReadFile(KeptName(Scratch.File, earlier)), BrokenFiles[earlier].Bytes);
        EXPECT_EQ(TakeMovedAsideNotice(), std::nullopt);
    }
}

TEST_F(HiveTest, BrokenFileThatCannotBeKeptAsideReadsAsEmptyAndStays) {
    const std::string garbage = "not a registry file\n";
    Scratch.Write(garbage);
    // A file cannot be renamed over a directory, and the entry inside keeps the directory from
    // being removed as empty, so every candidate name stays taken.
    for (std::size_t number = 0; number < MaxKeptBadFiles; ++number)
        fs::create_directories(KeptName(Scratch.File, number) / "occupied");
    TakeMovedAsideNotice();

    TRegistry registry(Scratch.Hive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.KeyExists(MainKey));
    // Even opening with creation fails here, since a write would replace the bytes that could not
    // be kept.
    EXPECT_FALSE(registry.OpenKey(MainKey, true));
    EXPECT_EQ(Scratch.Read(), garbage);
    EXPECT_EQ(TakeMovedAsideNotice(), std::nullopt);
}

TEST_F(HiveTest, FileBeyondTheSizeLimitIsMovedAsideUnread) {
    // The padding alone is as long as the limit, so the header and value in front push the file
    // over it.
    const std::string huge = std::string(Header) + MainSection + "\"X\"=dword:00000001\n" +
                             std::string(MaxHiveFileSize, ';');
    Scratch.Write(huge);
    TakeMovedAsideNotice();

    TRegistry registry = Scratch.OpenMainKey();
    EXPECT_FALSE(registry.ValueExists("X"));
    EXPECT_EQ(ReadFile(KeptName(Scratch.File, 0)), huge);
    const auto notice = TakeMovedAsideNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find("4 MB"), std::string::npos) << *notice;
    // The file was turned away by its size, before any parsing.
    EXPECT_EQ(Scratch.Hive->ParseCount(), 0u);
}
TEST_F(HiveTest, EmptyFileIsAnEmptyHive) {
    Scratch.Write("");
    Scratch.OpenMainKey().WriteInteger("X", 1);
    EXPECT_EQ(Scratch.Read(), std::string(Header) + MainSection + "\"X\"=dword:00000001\n");
    EXPECT_FALSE(fs::exists(Scratch.File.string() + ".bad"));
}

} // namespace
} // namespace registrytest
