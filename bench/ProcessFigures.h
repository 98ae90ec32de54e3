#pragma once
// What the kernel counts for a running process: its memory and the CPU
// time and wake-ups it has used so far.

#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>

namespace bench {

struct TMemory {
    // Kilobytes; proportional counts a shared page as a share of it.
    std::uint64_t ResidentKb = 0;
    std::uint64_t ProportionalKb = 0;
    // Pages of its own that no file backs (heap, stacks, copies).
    std::uint64_t AnonymousKb = 0;
};

// What a process has used up to one moment.
struct TActivity {
    // User and system time of all threads, in milliseconds.
    std::uint64_t CpuMs = 0;
    // Time on a processor of all threads, in nanoseconds (the scheduler's
    // own count, finer than the clock ticks above).
    std::uint64_t RunNs = 0;
    // Per thread id, the times it went to sleep of its own accord and so
    // was woken again later.
    std::map<pid_t, std::uint64_t> WakeUps;
};

// What a process used between two moments.
struct TUse {
    std::uint64_t CpuMs = 0;
    std::uint64_t RunNs = 0;
    std::uint64_t MainThreadWakeUps = 0;
    // A thread that ended in between is not counted.
    std::uint64_t AllThreadsWakeUps = 0;
};

// From /proc/PID/smaps_rollup.
TMemory MemoryOf(pid_t pid);
// From /proc/PID/smaps, per mapped file (its name without the folder);
// pages no file backs are counted under "[anonymous]", "[heap]" and
// "[stack]". Anonymous here counts the mapping's changed private pages:
// for a library, what the loader wrote (relocations) and its own data.
std::map<std::string, TMemory> MemoryByFile(pid_t pid);
// From /proc/PID/stat and the status of each of its threads.
TActivity ActivityOf(pid_t pid);
TUse UseBetween(pid_t pid, const TActivity& before, const TActivity& after);

} // namespace bench
