// Two running programs share the hive file; each write takes in what the
// other has written, so neither erases the other's values.

#include "HiveFixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace registrytest {
namespace {

// Checks that stores sharing one file merge their writes. One test interleaves two hive objects in
// a single process, where the order is fixed; the other forks, so that two processes compete for
// the file in an order that varies. Both end by reading through a fresh hive, which shows what
// reached the file and not what a writer remembers.
constexpr int WritesEach = 50;

std::string Numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

// Each write on a fresh registry object, as the program does them.
void WriteNumbered(const TScratchHive& scratch, std::string_view prefix, int number) {
    scratch.OpenMainKey().WriteInteger(Numbered(prefix, number), number);
}

TEST_F(HiveTest, TwoStoresWritingTheSameFileKeepBothValues) {
    const auto first = Scratch.FreshHive();
    const auto second = Scratch.FreshHive();
    TRegistry firstProgram = Scratch.OpenMainKey(first);
    TRegistry secondProgram = Scratch.OpenMainKey(second);

    firstProgram.WriteInteger("FIdleTime", 9);
    secondProgram.WriteString("FSchemeName", "Ocean");
    firstProgram.WriteBool("FReverse", true);

    // Each store reads a value written by the other after its own key was opened, so it must
    // notice that the file changed.
    EXPECT_EQ(secondProgram.ReadInteger("FIdleTime"), 9);
    EXPECT_EQ(firstProgram.ReadString("FSchemeName"), "Ocean");
    TRegistry later = Scratch.OpenMainKey(Scratch.FreshHive());
    EXPECT_EQ(later.ReadInteger("FIdleTime"), 9);
    EXPECT_EQ(later.ReadString("FSchemeName"), "Ocean");
    EXPECT_TRUE(later.ReadBool("FReverse"));
}

TEST_F(HiveTest, ForkedChildAndParentWritingAtOnceLoseNothing) {
    Scratch.OpenMainKey();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so the fixture's destructor does not run there and delete
    // the folder the parent still uses.
    if (child == 0) {
        // An exit status keeps just 8 bits: up to 255 failures can be told apart from success, and
        // WritesEach stays below that.
        int failures = 0;
        for (int number = 1; number <= WritesEach; ++number) {
            // An exception that got out would carry the child into the test framework, which would
            // go on running tests in a second process.
            try {
                WriteNumbered(Scratch, "Child", number);
            } catch (...) {
                ++failures;
            }
        }
        ::_exit(failures);
    }
    for (int number = 1; number <= WritesEach; ++number)
        WriteNumbered(Scratch, "Parent", number);
    int status = 0;
    // Waiting comes before the final read, so all the child's writes are finished by then.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that failed in the child";

    TRegistry later = Scratch.OpenMainKey(Scratch.FreshHive());
    for (int number = 1; number <= WritesEach; ++number) {
        EXPECT_EQ(later.TryReadInteger(Numbered("Parent", number)), number);
        EXPECT_EQ(later.TryReadInteger(Numbered("Child", number)), number);
    }
}

} // namespace
} // namespace registrytest
