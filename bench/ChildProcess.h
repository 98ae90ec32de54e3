#pragma once
// Programs the benchmarks start as the user would (amixer), without a
// shell in between, so that only the program's own cost is measured.

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

// Runs `arguments` to its end; answers whether it exited with 0.
bool RunProgram(const std::vector<std::string>& arguments);

// A program left running whose standard output is read line by line.
class TRunningProgram {
public:
    explicit TRunningProgram(const std::vector<std::string>& arguments);
    ~TRunningProgram();
    TRunningProgram(const TRunningProgram&) = delete;
    TRunningProgram& operator=(const TRunningProgram&) = delete;

    bool IsRunning() const { return FPid > 0; }
    // Waits up to `timeout` for a line that contains `text`; lines before
    // it are dropped.
    bool WaitForLine(const std::string& text, std::chrono::milliseconds timeout);
    // Drops whatever the program has printed so far.
    void Discard();

private:
    pid_t FPid = -1;
    int FOutput = -1;
    std::string FPending;
};

} // namespace bench
