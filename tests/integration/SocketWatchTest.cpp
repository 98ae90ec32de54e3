// The watch that tells the sound-server back end its server is back: it
// fires when the socket file comes into being, however much of the path
// was missing, and for nothing else.

#include "platform/mmsystem/pulse/SocketWatch.h"
#include "platform/eventloop/EventLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace integration {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto Settle = 200ms;

struct TWatchCase {
    const char* Name;
    const char* Watched; // relative to a fresh folder
    std::function<void(const fs::path& folder)> Act;
    int Appearances;
};

void Touch(const fs::path& path) {
    std::ofstream(path).put('x');
}

const TWatchCase WatchCases[] = {
    {"CreatedInItsFolder", "native", [](const fs::path& f) { Touch(f / "native"); }, 1},
    {"FoldersOnTheWayComeFirst", "pulse/run/native",
     [](const fs::path& f) {
         fs::create_directory(f / "pulse");
         fs::create_directory(f / "pulse/run");
         Touch(f / "pulse/run/native");
     },
     1},
    {"MovedInPlace", "native",
     [](const fs::path& f) {
         Touch(f / "native.new");
         fs::rename(f / "native.new", f / "native");
     },
     1},
    {"OtherFilesAreNotIt", "pulse/native",
     [](const fs::path& f) {
         fs::create_directory(f / "pulse");
         Touch(f / "pulse/pid");
         Touch(f / "other");
     },
     0},
    {"TheSameNameElsewhereIsNotIt", "pulse/native",
     [](const fs::path& f) { fs::create_directories(f / "native"); }, 0},
};

class SocketWatch : public ::testing::TestWithParam<TWatchCase> {
protected:
    SocketWatch() {
        std::string folder = "/tmp/korvane-watch.XXXXXX";
        if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
        Folder = folder;
    }
    ~SocketWatch() override {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }

    fs::path Folder;
    eventloop::TEventLoop Loop;
    int Appearances = 0;
};

TEST_P(SocketWatch, FiresOnceTheSocketFileIsThere) {
    const TWatchCase& c = GetParam();
    mm::pulse::TSocketWatch watch([this] { ++Appearances; });
    ASSERT_TRUE(watch.Watch((Folder / c.Watched).string()));
    // All at once, as a server starting creates its folder and socket.
    c.Act(Folder);
    Loop.RunUntil([&] { return Appearances > c.Appearances; }, Settle);
    Loop.RunFor(Settle);
    EXPECT_EQ(Appearances, c.Appearances);
}

INSTANTIATE_TEST_SUITE_P(Paths, SocketWatch, ::testing::ValuesIn(WatchCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A server that died leaves its socket file; the next one makes it anew.
TEST_F(SocketWatch, AFileLeftBehindCountsOnlyWhenMadeAnew) {
    Touch(Folder / "native");
    mm::pulse::TSocketWatch watch([this] { ++Appearances; });
    ASSERT_TRUE(watch.Watch((Folder / "native").string()));
    Loop.RunFor(Settle);
    EXPECT_EQ(Appearances, 0);
    fs::remove(Folder / "native");
    Touch(Folder / "native");
    Loop.RunUntil([&] { return Appearances > 0; }, Settle);
    EXPECT_EQ(Appearances, 1);
}

TEST(SocketWatchStop, AStoppedWatchStaysQuiet) {
    std::string folder = "/tmp/korvane-watch.XXXXXX";
    ASSERT_TRUE(mkdtemp(folder.data()));
    eventloop::TEventLoop loop;
    int appearances = 0;
    mm::pulse::TSocketWatch watch([&] { ++appearances; });
    ASSERT_TRUE(watch.Watch(folder + "/native"));
    watch.Stop();
    Touch(fs::path(folder) / "native");
    loop.RunFor(Settle);
    EXPECT_EQ(appearances, 0);
    fs::remove_all(folder);
}

} // namespace
} // namespace integration
