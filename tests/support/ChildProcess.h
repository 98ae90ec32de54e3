#pragma once
// Programs the tests and benchmarks start as a user would (amixer, Xvfb,
// the program itself), without a shell in between, so that only the
// program's own cost is measured and its process id is the one we stop.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace support {

struct TProgramOptions {
    // NAME=value entries that replace or extend this process's environment.
    std::vector<std::string> Environment;
    // Where the program's messages go (standard error, and standard output
    // when it is not read); empty: this process's standard error.
    std::string LogPath;
    // Whether standard output is kept for ReadLine and WaitForLine.
    bool ReadOutput = true;
};

// Runs `arguments` to its end; answers whether it exited with 0.
bool RunProgram(const std::vector<std::string>& arguments, const TProgramOptions& options = {});

// A program left running. It is stopped when this object goes, and also
// when this process dies, so that a crashed test leaves nothing behind.
class TRunningProgram {
public:
    explicit TRunningProgram(const std::vector<std::string>& arguments,
                             const TProgramOptions& options = {});
    ~TRunningProgram();
    TRunningProgram(const TRunningProgram&) = delete;
    TRunningProgram& operator=(const TRunningProgram&) = delete;

    bool IsRunning() const { return FPid > 0 && !FExitCode; }
    pid_t Pid() const { return FPid; }

    // The next line of standard output, without its end, or none when
    // `timeout` passed or the output ended first.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Waits up to `timeout` for a line that contains `text`; lines before
    // it are dropped.
    bool WaitForLine(const std::string& text, std::chrono::milliseconds timeout);
    // Drops whatever the program has printed so far.
    void Discard();

    void Signal(int signalNumber) const;
    // The exit code once the program has ended (128 + the signal number
    // when a signal ended it, as a shell reports it), or none after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // SIGTERM, and SIGKILL when that was not enough within `timeout`.
    void Stop(std::chrono::milliseconds timeout);

private:
    pid_t FPid = -1;
    int FOutput = -1;
    std::optional<int> FExitCode;
    std::string FPending;
};

} // namespace support
