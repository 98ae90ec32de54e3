// The Colors helpers work on the process-wide hive: one parsed instance per
// file, shared by the fresh registry object of every access.

#include "tests/unit/registry/HiveFixture.h"

#include "main/ColorsIntegers.h"
#include "platform/registry/HivePath.h"

namespace registrytest {
using unMain::ReadColorsInteger;
using unMain::WriteColorsInteger;
namespace {

constexpr std::int32_t LightGrey = 0xC0C0C0;

class ProcessHive : public HiveTest {
protected:
    // The hive path is process-wide, so it points at the scratch file only for the life of the
    // fixture; the destructor resets it, or later tests would go on using it.
    ProcessHive() { SetHivePath(Scratch.File); }
    ~ProcessHive() override { SetHivePath({}); }

    void WriteColors(std::string_view lines) const {
        Scratch.Write(std::string(Header) + "[HKEY_LOCAL_MACHINE\\" + std::string(ColorsKey) +
                      "]\n" + std::string(lines));
    }
};

struct TColorsRead {
    const char* Stored;
    std::int32_t Expected;
};

// No value at all, a good one, a string that is not converted although it holds digits, and a
// dword of nine digits, one more than 32 bits take.
const TColorsRead ColorsReads[] = {
    {"", LightGrey},
    {"\"FBkgColor\"=dword:00ff0000\n", 0xFF0000},
    {"\"FBkgColor\"=\"255\"\n", LightGrey},
    {"\"FBkgColor\"=dword:123456789\n", LightGrey},
};

TEST_F(ProcessHive, ReadColorsIntegerGivesTheDefaultWhenUnreadable) {
    for (const TColorsRead& read : ColorsReads) {
        SCOPED_TRACE(read.Stored);
        // The file changes between reads in the same process, so each read has to notice the new
        // text.
        WriteColors(read.Stored);
        EXPECT_EQ(ReadColorsInteger("FBkgColor", LightGrey), read.Expected);
    }
}

TEST_F(ProcessHive, ColorsKeyIsCreatedOnFirstReadAndWrittenValuesReadBack) {
    // Reading creates the key but does not store the default: the section stays empty.
    EXPECT_EQ(ReadColorsInteger("FGradientType", 1), 1);
    EXPECT_EQ(Scratch.Read(),
              std::string(Header) + "[HKEY_LOCAL_MACHINE\\" + std::string(ColorsKey) + "]\n");
    WriteColorsInteger("FGradientType", 2);
    EXPECT_EQ(ReadColorsInteger("FGradientType", 1), 2);
}

TEST_F(ProcessHive, ColorsFailuresAreSilent) {
    // A file in the folder's place keeps the folder from being created, so the write is lost and
    // the read gives the default.
    WriteFile(Scratch.HiveFolder, "a file where the folder would go\n");
    EXPECT_NO_THROW(WriteColorsInteger("FBkgColor", 0xFF));
    EXPECT_EQ(ReadColorsInteger("FBkgColor", LightGrey), LightGrey);
}

TEST_F(ProcessHive, EveryAccessSharesOneParsedHive) {
    WriteColors("\"FBkgColor\"=dword:000000ff\n");
    // Fifty reads of an unchanged file have to share a single parse.
    for (int access = 0; access < 50; ++access)
        EXPECT_EQ(ReadColorsInteger("FBkgColor", 0), 0xFF);
    EXPECT_EQ(THive::Shared(Scratch.File), THive::Shared(HivePath()));
    EXPECT_EQ(THive::Shared(Scratch.File)->ParseCount(), 1u);
}

} // namespace
} // namespace registrytest
