// One copy per user also when another user on the machine works against
// it: a folder of theirs under the name the copies would use, or a folder
// above the runtime folder that they swap while copies start. Nothing is
// ever made in the other user's folders, and the copies still agree on one.

#include "ChildProcess.h"
#include "OtherUser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto LineTimeout = 10s;
constexpr int SwappedStarts = 40;
constexpr const char* Display = ":hostile-1";

struct TScratch {
    TScratch() {
        std::string pattern = (fs::temp_directory_path() / "korvane-hostile-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        Path = pattern;
    }
    ~TScratch() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
    fs::path Path;
};

// A program name of this test alone, so the shared name under /tmp is too.
std::string ProgramName(const std::string& label) {
    return "hostile-" + std::to_string(::getpid()) + "-" + label;
}

fs::path SharedFolder(const std::string& program) {
    return "/tmp/" + program + "-" + std::to_string(::geteuid());
}

class HostileNeighbour : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Other.Available()) GTEST_SKIP() << Other.Reason();
    }

    std::unique_ptr<support::TRunningProgram> Start(const std::string& program,
                                                    std::vector<std::string> environment) {
        support::TProgramOptions options;
        environment.push_back("HOME=" + Home.Path.string());
        environment.push_back("XDG_CACHE_HOME");
        environment.push_back(std::string("DISPLAY=") + Display);
        options.Environment = std::move(environment);
        return std::make_unique<support::TRunningProgram>(
            std::vector<std::string>{KORVANE_SINGLE_INSTANCE_PROBE, program}, options);
    }

    static std::string FirstLine(support::TRunningProgram& copy) {
        return copy.ReadLine(LineTimeout).value_or("nothing");
    }

    support::TOtherUser Other;
    TScratch Home;
};

struct TTakenName {
    const char* Label;
    // Makes what the other user leaves under the shared name; answers the
    // folder of theirs that must stay empty.
    std::function<fs::path(const support::TOtherUser&, const fs::path& shared,
                           const fs::path& scratch)>
        Take;
};

const TTakenName TakenNames[] = {
    {"a folder open to everyone",
     [](const support::TOtherUser& other, const fs::path& shared, const fs::path&) {
         fs::create_directory(shared);
         fs::permissions(shared, fs::perms::all);
         other.Give(shared);
         return shared;
     }},
    {"a link to a folder of theirs",
     [](const support::TOtherUser& other, const fs::path& shared, const fs::path& scratch) {
         const fs::path theirs = scratch / "theirs";
         fs::create_directory(theirs);
         fs::permissions(theirs, fs::perms::all);
         other.Give(theirs);
         fs::create_directory_symlink(theirs, shared);
         other.Give(shared);
         return theirs;
     }},
    {"a private folder of theirs",
     [](const support::TOtherUser& other, const fs::path& shared, const fs::path&) {
         fs::create_directory(shared);
         fs::permissions(shared, fs::perms::owner_all);
         other.Give(shared);
         return shared;
     }},
};

TEST_F(HostileNeighbour, TakenTemporaryFolderStillGivesOneCopy) {
    int number = 0;
    for (const TTakenName& taken : TakenNames) {
        SCOPED_TRACE(taken.Label);
        const std::string program = ProgramName("taken" + std::to_string(number++));
        const fs::path shared = SharedFolder(program);
        TScratch scratch;
        const fs::path theirs = taken.Take(Other, shared, scratch.Path);

        auto first = Start(program, {"XDG_RUNTIME_DIR"});
        EXPECT_EQ(FirstLine(*first), "primary");
        for (int later = 0; later < 2; ++later) {
            auto copy = Start(program, {"XDG_RUNTIME_DIR"});
            EXPECT_EQ(FirstLine(*copy), "asked true");
        }
        EXPECT_TRUE(first->WaitForLine("show", LineTimeout));
        EXPECT_TRUE(fs::is_empty(theirs)) << "a file was made in the other user's folder";
        first.reset();
        std::error_code ignored;
        fs::remove(shared, ignored);
    }
}

// Points `link` at one target and the other, each time in one step, until
// stopped.
class TSwappingLink {
public:
    TSwappingLink(fs::path link, fs::path one, fs::path other)
        : FThread([this, link, one, other] {
              const fs::path next = link.string() + ".next";
              for (bool toOne = true; !FStop; toOne = !toOne) {
                  std::error_code ignored;
                  fs::remove(next, ignored);
                  fs::create_directory_symlink(toOne ? one : other, next, ignored);
                  fs::rename(next, link, ignored);
              }
          }) {}
    ~TSwappingLink() {
        FStop = true;
        FThread.join();
    }

private:
    std::atomic<bool> FStop = false;
    std::thread FThread;
};

TEST_F(HostileNeighbour, SwappedFolderAboveTheRuntimeFolderSendsNothingToTheOtherUser) {
    TScratch scratch;
    const std::string program = ProgramName("swapped");
    // Ours: mine/run, private. Theirs: theirs/run, open to everyone. Above
    // both, a folder of theirs with a link they point at one or the other.
    const fs::path mine = scratch.Path / "mine";
    const fs::path theirs = scratch.Path / "theirs";
    const fs::path above = scratch.Path / "above";
    fs::create_directories(mine / "run");
    fs::permissions(mine / "run", fs::perms::owner_all);
    for (const fs::path& folder : {theirs, theirs / "run", above}) {
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::all);
        Other.Give(folder);
    }
    const std::string runtime = "XDG_RUNTIME_DIR=" + (above / "swap" / "run").string();
    {
        const TSwappingLink swapping(above / "swap", mine, theirs);
        for (int start = 0; start < SwappedStarts; ++start) {
            auto copy = Start(program, {runtime});
            EXPECT_EQ(FirstLine(*copy), "primary") << "start " << start;
        }
    }
    EXPECT_TRUE(fs::is_empty(theirs / "run")) << "a file was made in the other user's folder";
    std::error_code ignored;
    fs::remove_all(SharedFolder(program), ignored);
}

} // namespace
