// One running copy per user and display: a later start asks the running
// copy to show itself and ends; a copy that was killed leaves nothing in
// the way of the next; starts at the same moment agree on one copy; other
// displays and other programs run copies of their own.

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Starts real processes of a probe program and judges them by the lines they print: "primary" from
// the copy that runs, "asked true" from a later one whose request was answered, and "show" from
// the first when asked. Each test has a fresh runtime folder, so its copies cannot meet those of
// another test. The fixture owns the processes and the folder, and lets go of the processes first.
constexpr auto LineTimeout = 10s;
constexpr int SimultaneousStarts = 6;
const std::string Program = "probe";

class SingleInstance : public ::testing::Test {
protected:
    SingleInstance() {
        std::string pattern = (fs::temp_directory_path() / "korvane-single-XXXXXX").string();
        // Replaces the X's in the pattern in place, so the string then holds the folder's real
        // name.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        Runtime = pattern;
    }
    ~SingleInstance() override {
        // The copies use the runtime folder, so they go before it is removed.
        Copies.clear();
        std::error_code ignored;
        fs::remove_all(Runtime, ignored);
    }

    // The reference stays good when later starts make the vector grow, because the vector holds
    // pointers and the programs themselves do not move.
    support::TRunningProgram& Start(const std::string& program = Program,
                                    const std::string& display = ":single-1") {
        support::TProgramOptions options;
        options.Environment = {"XDG_RUNTIME_DIR=" + Runtime.string(), "DISPLAY=" + display};
        Copies.push_back(std::make_unique<support::TRunningProgram>(
            std::vector<std::string>{KORVANE_SINGLE_INSTANCE_PROBE, program}, options));
        return *Copies.back();
    }
    // "nothing" stands for no line within the time limit, so a silent copy fails a comparison with
    // a readable text.
    std::string FirstLine(support::TRunningProgram& copy) {
        return copy.ReadLine(LineTimeout).value_or("nothing");
    }

    fs::path Runtime;
    std::vector<std::unique_ptr<support::TRunningProgram>> Copies;
};

TEST_F(SingleInstance, SecondStartAsksTheFirstToShowAndEnds) {
    support::TRunningProgram& first = Start();
    ASSERT_EQ(FirstLine(first), "primary");
    support::TRunningProgram& second = Start();
    EXPECT_EQ(FirstLine(second), "asked true");
    EXPECT_EQ(second.WaitForExit(LineTimeout), 0);
    EXPECT_TRUE(first.WaitForLine("show", LineTimeout));
    EXPECT_TRUE(first.IsRunning());
}

TEST_F(SingleInstance, CopyThatWasKilledLeavesNothingInTheWay) {
    support::TRunningProgram& killed = Start();
    ASSERT_EQ(FirstLine(killed), "primary");
    // SIGKILL cannot be caught, so the copy has no chance to tidy up.
    killed.Signal(SIGKILL);
    ASSERT_TRUE(killed.WaitForExit(LineTimeout));
    bool socketLeft = false;
    for (const auto& entry : fs::directory_iterator(Runtime))
        socketLeft = socketLeft || entry.path().extension() == ".socket";
    // Without a leftover socket the rest of the test would prove nothing about getting past one.
    EXPECT_TRUE(socketLeft) << "the killed copy's socket file should still be there";

    support::TRunningProgram& next = Start();
    EXPECT_EQ(FirstLine(next), "primary");
    EXPECT_EQ(FirstLine(Start()), "asked true");
    EXPECT_TRUE(next.WaitForLine("show", LineTimeout));
}

TEST_F(SingleInstance, StartsAtTheSameMomentAgreeOnOneCopy) {
    // All are started before a line is read; waiting for each in turn would put the starts one
    // after another.
    for (int copy = 0; copy < SimultaneousStarts; ++copy)
        Start();
    int primaries = 0;
    int answered = 0;
    for (auto& copy : Copies) {
        const std::string line = FirstLine(*copy);
        primaries += line == "primary";
        answered += line == "asked true";
    }
    EXPECT_EQ(primaries, 1);
    // One primary and five answered make six, so a copy that stayed silent or printed "asked
    // false" fails the test.
    EXPECT_EQ(answered, SimultaneousStarts - 1);
}

TEST_F(SingleInstance, OtherDisplaysAndProgramsRunCopiesOfTheirOwn) {
    ASSERT_EQ(FirstLine(Start(Program, ":single-1")), "primary");
    EXPECT_EQ(FirstLine(Start(Program, ":single-2")), "primary");
    // The number after the dot is the screen and does not make another display.
    EXPECT_EQ(FirstLine(Start(Program, ":single-1.1")),
              "asked true"); // another screen, same display
    EXPECT_EQ(FirstLine(Start("another-program", ":single-1")), "primary");
}

} // namespace
