// The settings file under writers killed at random moments: it always
// parses, never loses a value written before the last completed write, a
// batch is either wholly in the file or not at all, and the next start
// leaves no temporary file behind.

#include "ChildProcess.h"

#include "main/SettingsKeys.h"
#include "platform/registry/Hive.h"
#include "platform/registry/MovedAsideNotice.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int Kills = 200;
constexpr int BatchSize = 20;
constexpr int LongestLifeMs = 60;
constexpr auto LineTimeout = 10ms;
constexpr auto ExitTimeout = 10s;

struct TLastWrites {
    int Batch = 0;
    int Single = 0;
};

// What the writer printed before it died: its last completed writes.
void TakeLines(support::TRunningProgram& writer, TLastWrites& last) {
    while (const auto line = writer.ReadLine(LineTimeout)) {
        std::istringstream words(*line);
        std::string kind;
        int round = 0;
        words >> kind >> round;
        (kind == "batch" ? last.Batch : last.Single) = round;
    }
}

TEST(KilledWriters, NeverLeaveABrokenFileNorLoseACompletedWrite) {
    std::string pattern = (fs::temp_directory_path() / "korvane-soak-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const fs::path folder = pattern;
    const fs::path file = folder / "registry.reg";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> lifeMs(0, LongestLifeMs);
    TLastWrites last;
    registry::TakeMovedAsideNotice();

    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        support::TRunningProgram writer({KORVANE_SETTINGS_WRITER, file.string()});
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
        writer.Signal(SIGKILL);
        ASSERT_TRUE(writer.WaitForExit(ExitTimeout));
        TakeLines(writer, last);

        // The next start: a fresh hive on the file.
        const auto hive = std::make_shared<registry::THive>(file);
        registry::TRegistry reg(hive);
        reg.SetRootKey(registry::HKEY_LOCAL_MACHINE);
        const bool opened = reg.OpenKeyReadOnly(unMain::MainKey);
        ASSERT_EQ(registry::TakeMovedAsideNotice(), std::nullopt) << "the file did not parse";
        if (last.Batch == 0 && !opened) continue; // killed before its first write
        ASSERT_TRUE(opened);
        const int batch = reg.TryReadInteger("Batch0").value_or(0);
        EXPECT_GE(batch, last.Batch);
        for (int value = 1; value < BatchSize; ++value)
            ASSERT_EQ(reg.TryReadInteger("Batch" + std::to_string(value)).value_or(0), batch)
                << "a batch was written in part";
        EXPECT_GE(reg.TryReadInteger("Single").value_or(0), last.Single);
        for (const auto& entry : fs::directory_iterator(folder))
            ASSERT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << entry.path() << " is left after the start";
    }
    EXPECT_GT(last.Single, 0) << "no writer lived long enough to write";
    fs::remove_all(folder);
}

} // namespace
