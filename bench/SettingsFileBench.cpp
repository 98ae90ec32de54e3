// The first read of a large settings file, as at start-up: the time to the
// first value and the process's peak memory. One size per run, so the peak
// is that file's alone:
//   settings_file_bench <megabytes>   e.g. 1, 3.9 (under the limit), 10, 60
// The file holds value lines under a few hundred keys, as a hand-grown or
// machine-written file would.

#include "main/SettingsKeys.h"
#include "platform/registry/Hive.h"
#include "platform/registry/Registry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr double Megabyte = 1024.0 * 1024.0;
constexpr int ValuesPerKey = 200;

void WriteLargeFile(const fs::path& file, std::size_t bytes) {
    std::ofstream out(file, std::ios::binary);
    out << "Windows Registry Editor Version 5.00\n\n";
    out << "[HKEY_LOCAL_MACHINE\\" << unMain::MainKey << "]\n\"X\"=dword:00000010\n";
    std::size_t written = 0;
    for (int key = 0; written < bytes; ++key) {
        const std::string section =
            "\n[HKEY_CURRENT_USER\\Software\\Grown\\Key" + std::to_string(key) + "]\n";
        out << section;
        written += section.size();
        for (int value = 0; value < ValuesPerKey && written < bytes; ++value) {
            const std::string line = "\"Value" + std::to_string(value) + "\"=\"some text " +
                                     std::to_string(key * ValuesPerKey + value) + "\"\n";
            out << line;
            written += line.size();
        }
    }
}

long PeakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 10.0;
    std::string folder = (fs::temp_directory_path() / "korvane-settings-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    const fs::path file = fs::path(folder) / "registry.reg";
    WriteLargeFile(file, static_cast<std::size_t>(megabytes * Megabyte));
    const long peakBefore = PeakKilobytes();

    const auto start = std::chrono::steady_clock::now();
    registry::TRegistry reg(std::make_shared<registry::THive>(file));
    reg.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    const bool opened = reg.OpenKeyReadOnly(unMain::MainKey);
    const auto value = opened ? reg.TryReadInteger("X") : std::nullopt;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("file %.1f MB: first read %.3f s, peak memory %.1f MB (%.1f MB before), X %s\n",
                fs::exists(file) ? fs::file_size(file) / Megabyte : megabytes, seconds,
                PeakKilobytes() / 1024.0, peakBefore / 1024.0,
                value ? std::to_string(*value).c_str() : "not read (moved aside)");
    fs::remove_all(folder);
    return 0;
}
