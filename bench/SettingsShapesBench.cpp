// Settings files of hostile shapes at growing sizes: the first read, as at
// start-up (with the memory it took), one write of a value, and a batch of
// values as at shutdown, with the peak memory above what the process held
// before. Each case runs in a child of its own, so its peak is
// its own, and is given up after a time limit:
//   settings_shapes_bench [seconds per case, default 30] [largest size in bytes]
// The figures should grow in proportion to the size.

#include "SettingsShapes.h"

#include "platform/registry/Hive.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double Megabyte = 1024.0 * 1024.0;
constexpr std::size_t Sizes[] = {10 * 1000, 100 * 1000, 1000 * 1000, 4 * 1000 * 1000};
constexpr auto PollPause = std::chrono::milliseconds(10);
constexpr int ShutdownValues = 21;

double PeakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// In the child: prints one row and ends.
[[noreturn]] void MeasureCase(const fs::path& file, const char* shape, std::size_t size) {
    const double before = PeakMegabytes();
    auto start = Clock::now();
    const auto hive = std::make_shared<registry::THive>(file);
    registry::TRegistry reg(hive);
    reg.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    const bool opened = reg.OpenKey("SOFTWARE\\Orsolind Software\\Korvane", true);
    const bool read = opened && reg.TryReadInteger("X").has_value();
    const double readSeconds = SecondsSince(start);
    const double readPeak = PeakMegabytes() - before;
    start = Clock::now();
    reg.WriteInteger("Y", 1);
    const double writeSeconds = SecondsSince(start);
    // As at shutdown: one batch of the program's values.
    start = Clock::now();
    {
        registry::TRegistryBatch batch(hive);
        for (int value = 0; value < ShutdownValues; ++value)
            reg.WriteInteger("V" + std::to_string(value), value);
        batch.Commit();
    }
    const double batchSeconds = SecondsSince(start);
    std::printf(
        "%-14s %9zu  read %7.3f s %6.1f MB  write %7.3f s  batch %7.3f s  peak %6.1f MB%s\n", shape,
        size, readSeconds, readPeak, writeSeconds, batchSeconds, PeakMegabytes() - before,
        read ? "" : "  (X not read)");
    std::fflush(stdout);
    std::_Exit(0);
}

void RunCase(const fs::path& file, const char* shape, std::size_t size, double limit) {
    const pid_t child = ::fork();
    if (child == 0) MeasureCase(file, shape, size);
    const auto start = Clock::now();
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (SecondsSince(start) > limit) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            std::printf("%-14s %9zu  not done within %.0f s\n", shape, size, limit);
            std::fflush(stdout);
            return;
        }
        std::this_thread::sleep_for(PollPause);
    }
}

} // namespace

int main(int argc, char** argv) {
    const double limit = argc > 1 ? std::atof(argv[1]) : 30.0;
    const std::size_t largest = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : Sizes[3];
    std::string folder = (fs::temp_directory_path() / "korvane-shapes-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    for (const shapes::TShapeName& shape : shapes::Shapes)
        for (const std::size_t size : Sizes) {
            if (size > largest) continue;
            const fs::path file = fs::path(folder) / "registry.reg";
            fs::remove_all(folder);
            fs::create_directory(folder);
            std::ofstream(file, std::ios::binary) << shapes::MakeSettingsFile(shape.Shape, size);
            RunCase(file, std::string(shape.Name).c_str(), size, limit);
        }
    fs::remove_all(folder);
    return 0;
}
