// The real program on settings files shaped to hurt a reader, at 160 kB and
// at the 4 MB limit: runs of blank lines, one deep key, many keys, many
// values in one key, very long lines, long names, every line continued.
// Each start reaches its window and ends on SIGTERM, also when the signal
// comes while the file is still being read, and the file keeps what it
// held. The times and the peak memory are printed, not judged: the speed
// goals are the benchmark's (bench/SettingsShapesBench.cpp).

#include "KorvaneOnDesktop.h"
#include "SettingsShapes.h"

#include "Wait.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t SmallFile = 160 * 1000;
constexpr std::size_t LargestFile = 4 * 1024 * 1024 - 4096;
// A generous bound for the end after SIGTERM: the program's own goal is 1 s.
constexpr auto EndTimeout = 10s;
// Moments after the start at which a SIGTERM meets the reading of the file.
constexpr std::chrono::milliseconds EarlySignals[] = {0ms, 50ms, 150ms};
constexpr const char* SettingsFile = "/config/korvane/registry.reg";

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The peak resident memory of a running process, in megabytes.
double PeakMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string field;
    double kilobytes = 0;
    while (status >> field)
        if (field == "VmHWM:" && status >> kilobytes) break;
    return kilobytes / 1024.0;
}

class AdversarialSettings : public KorvaneOnDesktop {
protected:
    void SetUp() override {}

    std::filesystem::path File() const { return Folder.Path() + SettingsFile; }

    // In a folder of its own: nothing left by the case before.
    void Write(const std::string& bytes) const {
        std::filesystem::remove_all(File().parent_path());
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
    }

    bool WindowShown(const support::TRunningProgram& copy) const {
        return !Desktop.Screen().WindowsOf(copy.Pid()).empty();
    }

    // What a file the program has ended on holds: its own values and all
    // that the shape put there.
    void ExpectKept(const std::string& written) const {
        std::ifstream file(File(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        EXPECT_GE(bytes.str().size(), written.size()) << "the file lost what it held";
        EXPECT_NE(bytes.str().find("\"FGlobalHotkeys\"="), std::string::npos)
            << "the shutdown batch is not in the file";
        EXPECT_FALSE(std::filesystem::exists(File().string() + ".bad")) << "moved aside";
    }
};

TEST_F(AdversarialSettings, EveryShapeReachesItsWindowAndEndsOnSigterm) {
    std::printf("%-14s %9s %10s %10s %9s\n", "shape", "bytes", "window ms", "end ms", "peak MB");
    for (const shapes::TShapeName& shape : shapes::Shapes)
        for (const std::size_t size : {SmallFile, LargestFile}) {
            SCOPED_TRACE(std::string(shape.Name) + " " + std::to_string(size));
            const std::string bytes = shapes::MakeSettingsFile(shape.Shape, size);
            Write(bytes);
            const auto started = Clock::now();
            auto copy = StartCopy();
            ASSERT_TRUE(support::WaitUntil([&] { return WindowShown(*copy); }, ShowTimeout))
                << "no window";
            const double window = MillisecondsSince(started);
            const double peak = PeakMegabytes(copy->Pid());
            const auto signalled = Clock::now();
            copy->Signal(SIGTERM);
            ASSERT_EQ(copy->WaitForExit(EndTimeout), 0) << "did not end on SIGTERM";
            std::printf("%-14s %9zu %10.0f %10.0f %9.1f\n", std::string(shape.Name).c_str(),
                        bytes.size(), window, MillisecondsSince(signalled), peak);
            ExpectKept(bytes);
        }
}

TEST_F(AdversarialSettings, SigtermWhileTheLargestFileIsReadEndsTheProgram) {
    for (const shapes::TShapeName& shape : shapes::Shapes)
        for (const auto early : EarlySignals) {
            SCOPED_TRACE(std::string(shape.Name) + " after " + std::to_string(early.count()) +
                         " ms");
            Write(shapes::MakeSettingsFile(shape.Shape, LargestFile));
            auto copy = StartCopy();
            std::this_thread::sleep_for(early);
            const auto signalled = Clock::now();
            copy->Signal(SIGTERM);
            EXPECT_TRUE(copy->WaitForExit(EndTimeout)) << "did not end on SIGTERM";
            std::printf("%-14s signal at %3lld ms: ended after %.0f ms\n",
                        std::string(shape.Name).c_str(), static_cast<long long>(early.count()),
                        MillisecondsSince(signalled));
            EXPECT_FALSE(std::filesystem::exists(File().string() + ".bad")) << "moved aside";
        }
}

} // namespace
} // namespace e2e
