/*
 * Reads a process's memory and activity from text files under /proc. Memory comes as one total or
 * summed per mapped file. Activity is a running count, so a caller takes one snapshot before and
 * one after the work and passes both to UseBetween, which subtracts them.
 */
#include "ProcessFigures.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace bench {
namespace {

constexpr std::uint64_t MsPerSecond = 1000;
// utime and stime are the 14th and 15th fields of /proc/PID/stat, ten
// after the state (the 3rd).
constexpr int FieldsAfterStateToUtime = 10;

std::string ProcPath(pid_t pid) {
    return "/proc/" + std::to_string(pid);
}

// The number after "Name:" in a "Name: value unit" file, 0 when missing.
std::uint64_t Field(const std::string& path, const std::string& name) {
    std::ifstream file(path);
    // The colon keeps "Pss" from matching "Pss_Anon:". stoull skips the blanks and stops at the
    // unit, so "Rss:   1234 kB" gives 1234.
    for (std::string line; std::getline(file, line);)
        if (line.starts_with(name + ":")) return std::stoull(line.substr(name.size() + 1));
    return 0;
}

} // namespace

TMemory MemoryOf(pid_t pid) {
    const std::string rollup = ProcPath(pid) + "/smaps_rollup";
    return {Field(rollup, "Rss"), Field(rollup, "Pss"), Field(rollup, "Anonymous")};
}

std::map<std::string, TMemory> MemoryByFile(pid_t pid) {
    std::map<std::string, TMemory> byFile;
    std::ifstream smaps(ProcPath(pid) + "/smaps");
    TMemory* current = nullptr;
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's first line starts with its address range "a-b ".
        const std::size_t dash = line.find('-');
        // A header such as "7f10-7f20 r-xp 0000 08:01" has its dash before any colon, while "Rss:
        // 12 kB" has none.
        if (dash != std::string::npos && line.find(':') > dash && !line.empty() &&
            std::isxdigit(static_cast<unsigned char>(line[0]))) {
            std::istringstream fields(line);
            std::string range, permissions, offset, device, inode, path;
            fields >> range >> permissions >> offset >> device >> inode >> path;
            std::string name = std::filesystem::path(path).filename().string();
            if (path.empty()) name = "[anonymous]";
            // A bracketed name stays whole, since filename() would cut it at a slash.
            if (path.starts_with("[")) name = path;
            // Mappings of one file share an entry and add up. Later insertions into a std::map
            // leave this pointer valid.
            current = &byFile[name];
            continue;
        }
        if (!current) continue;
        const auto value = [&line](const std::string& field) {
            return std::stoull(line.substr(field.size() + 1));
        };
        if (line.starts_with("Rss:")) current->ResidentKb += value("Rss");
        if (line.starts_with("Pss:")) current->ProportionalKb += value("Pss");
        if (line.starts_with("Private_Dirty:")) current->AnonymousKb += value("Private_Dirty");
    }
    return byFile;
}

TActivity ActivityOf(pid_t pid) {
    TActivity activity;
    std::ifstream stat(ProcPath(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name may hold blanks; the fields after it do not.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skipped;
    fields >> skipped;
    // The state is already read, so this passes fields 4 to 13 and leaves utime next.
    for (int i = 0; i < FieldsAfterStateToUtime; ++i)
        fields >> skipped;
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    fields >> user >> system;
    const auto ticksPerSecond = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
    // Multiplying first keeps the fraction: 7 ticks at 100 a second give 70 ms, where dividing
    // first would give 0.
    activity.CpuMs = (user + system) * MsPerSecond / ticksPerSecond;

    std::error_code ignored;
    // With the error code, a task folder that cannot be opened gives no iterations instead of an
    // exception.
    for (const auto& task : std::filesystem::directory_iterator(ProcPath(pid) + "/task", ignored)) {
        activity.WakeUps[static_cast<pid_t>(std::stoi(task.path().filename().string()))] =
            Field(task.path().string() + "/status", "voluntary_ctxt_switches");
        std::ifstream schedstat(task.path().string() + "/schedstat");
        std::uint64_t runNs = 0;
        if (schedstat >> runNs) activity.RunNs += runNs;
    }
    return activity;
}

TUse UseBetween(pid_t pid, const TActivity& before, const TActivity& after) {
    TUse use{after.CpuMs - before.CpuMs, after.RunNs - before.RunNs, 0, 0};
    for (const auto& [thread, count] : after.WakeUps) {
        // A thread missing from the first snapshot started in between, so its whole count belongs
        // to the interval.
        const auto earlier = before.WakeUps.find(thread);
        const std::uint64_t woken = count - (earlier == before.WakeUps.end() ? 0 : earlier->second);
        use.AllThreadsWakeUps += woken;
        // The main thread's id equals the process id.
        if (thread == pid) use.MainThreadWakeUps = woken;
    }
    return use;
}

} // namespace bench
