// Start-up makes about fifty key opens; a file that has not changed since
// it was last parsed is not parsed again, and a change by another program
// is seen at the next access.

#include "HiveFixture.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace registrytest {
namespace {

constexpr int StartUpOpens = 50;

const std::string WithX = std::string(Header) + MainSection + "\"X\"=dword:00000001\n";
const std::string WithXChanged = std::string(Header) + MainSection + "\"X\"=dword:00000002\n";

std::optional<std::int32_t> ReadX(const TScratchHive& scratch) {
    return scratch.OpenMainKey().TryReadInteger("X");
}

TEST_F(HiveTest, UnchangedFileIsNotParsedAgain) {
    Scratch.Write(WithX);
    for (int open = 0; open < StartUpOpens; ++open)
        EXPECT_EQ(ReadX(Scratch), 1);
    EXPECT_EQ(Scratch.Hive->ParseCount(), 1u);
}

TEST_F(HiveTest, OwnWritesAreNotParsedAgain) {
    Scratch.Write(WithX);
    for (int number = 0; number < StartUpOpens; ++number)
        Scratch.OpenMainKey().WriteInteger("X", number);
    EXPECT_EQ(ReadX(Scratch), StartUpOpens - 1);
    EXPECT_EQ(Scratch.Hive->ParseCount(), 1u);
}

// The same size and inode: only the modification time tells the change.
void EditInPlace(const TScratchHive& scratch) {
    struct stat before {};
    ASSERT_EQ(::stat(scratch.File.c_str(), &before), 0);
    std::fstream(scratch.File, std::ios::in | std::ios::out | std::ios::binary)
        .seekp(std::streamoff(WithX.size() - 2))
        .put('2');
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, scratch.File.c_str(), later, 0), 0);
}

struct TOutsideChange {
    const char* Label;
    std::function<void(const TScratchHive&)> Change;
};

const TOutsideChange OutsideChanges[] = {
    {"another program's write",
     [](const TScratchHive& scratch) {
         scratch.OpenMainKey(scratch.FreshHive()).WriteInteger("X", 2);
     }},
    {"an edit in place of the same size", EditInPlace},
};

TEST(ParseCache, ChangeMadeOutsideIsSeenAtTheNextAccess) {
    for (const TOutsideChange& change : OutsideChanges) {
        SCOPED_TRACE(change.Label);
        TScratchHive scratch;
        scratch.Write(WithX);
        EXPECT_EQ(ReadX(scratch), 1);
        change.Change(scratch);
        EXPECT_EQ(ReadX(scratch), 2);
        EXPECT_EQ(ReadX(scratch), 2);
        EXPECT_EQ(scratch.Hive->ParseCount(), 2u);
        EXPECT_EQ(scratch.Read(), WithXChanged);
    }
}

} // namespace
} // namespace registrytest
