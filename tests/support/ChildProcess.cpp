/*
 * Starts programs through Spawn and either waits for them on the spot (RunProgram) or keeps them
 * as an object with a process id and the read end of a pipe. ReadLine cuts lines out of FPending
 * and refills it from the pipe; WaitForLine and Discard work on that same buffer. WaitForExit
 * collects the ended child once and stores FExitCode, on which IsRunning depends, and through it
 * Signal and Stop. When no child could be made, FPid stays -1.
 */
#include "ChildProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace support {
namespace {

constexpr auto ExitPoll = std::chrono::milliseconds(2);
// A shell reports a program ended by signal n as 128 + n.
constexpr int SignalExitBase = 128;
constexpr int NotStarted = 127;
constexpr auto DefaultStopTimeout = std::chrono::seconds(5);

// The pointers lead into `strings`, which must outlive the result and stay unchanged; exec finds
// the end of the list by the null.
std::vector<char*> PointerVector(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// This process's environment with `changes` applied; an entry without "="
// removes that variable.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string name = NameOf(*entry);
        bool changed = false;
        // With HOME=/root and LANG=C inherited and the changes "HOME=/tmp" and "LANG", both
        // inherited entries drop out here and only HOME=/tmp is added below.
        for (const std::string& change : changes)
            changed = changed || NameOf(change) == name;
        if (!changed) merged.emplace_back(*entry);
    }
    for (const std::string& change : changes)
        if (change.find('=') != std::string::npos) merged.push_back(change);
    return merged;
}

// An exit with 3 gives 3, an end by SIGKILL (signal 9) gives 137.
int ExitCodeOf(int status) {
    if (WIFSIGNALED(status)) return SignalExitBase + WTERMSIG(status);
    return WEXITSTATUS(status);
}

// Appended to, so that a log tells every run; -1 without a path.
int OpenLog(const std::string& path) {
    constexpr mode_t LogMode = 0644;
    if (path.empty()) return -1;
    return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, LogMode);
}

// fork and exec rather than posix_spawn: the child asks to be ended with
// this process, which only it can do between the two.
pid_t Spawn(const std::vector<std::string>& arguments, const TProgramOptions& options, int output) {
    // All memory is taken before fork: in the child of a threaded process an allocation could wait
    // for a lock whose holder was not copied.
    std::vector<std::string> argumentCopy = arguments;
    std::vector<std::string> environment = MergedEnvironment(options.Environment);
    std::vector<char*> argv = PointerVector(argumentCopy);
    std::vector<char*> envp = PointerVector(environment);
    const int log = OpenLog(options.LogPath);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Had the parent died before prctl took effect, no signal would ever come; the child then
        // has another parent and gives up.
        if (getppid() != parent) _exit(NotStarted);
        const int input = open("/dev/null", O_RDONLY);
        dup2(input, STDIN_FILENO);
        // dup2 clears close-on-exec on the copy, so the pipe and the log survive exec only as
        // standard output and standard error.
        if (output >= 0)
            dup2(output, STDOUT_FILENO);
        else if (log >= 0)
            dup2(log, STDOUT_FILENO);
        if (log >= 0) dup2(log, STDERR_FILENO);
        // Blocked signals stay blocked across exec; a mask inherited from the test could keep
        // SIGTERM from the program.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(NotStarted);
    }
    if (log >= 0) close(log);
    return pid;
}

} // namespace

bool RunProgram(const std::vector<std::string>& arguments, const TProgramOptions& options) {
    const pid_t pid = Spawn(arguments, options, -1);
    if (pid < 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TRunningProgram::TRunningProgram(const std::vector<std::string>& arguments,
                                 const TProgramOptions& options) {
    std::array<int, 2> pipeEnds{-1, -1};
    if (options.ReadOutput && pipe2(pipeEnds.data(), O_CLOEXEC) != 0) return;
    FPid = Spawn(arguments, options, pipeEnds[1]);
    // As long as this copy of the write end is open, reading could never see the end of the
    // output.
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    FOutput = pipeEnds[0];
    // Discard reads until nothing is left, which on a blocking pipe would wait for the program's
    // next output.
    if (FOutput >= 0) fcntl(FOutput, F_SETFL, fcntl(FOutput, F_GETFL) | O_NONBLOCK);
}

TRunningProgram::~TRunningProgram() {
    Stop(DefaultStopTimeout);
    if (FOutput >= 0) close(FOutput);
}

std::optional<std::string> TRunningProgram::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // A buffered line is handed out before the clock is looked at, even with no time left.
        // From "a" and a newline followed by "b", it returns "a" and keeps "b" for a later call.
        if (const auto end = FPending.find('\n'); end != std::string::npos) {
            std::string line = FPending.substr(0, end);
            FPending.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || FOutput < 0) return std::nullopt;
        pollfd descriptor{FOutput, POLLIN, 0};
        if (poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) continue;
        std::array<char, 4096> buffer{};
        const ssize_t got = read(FOutput, buffer.data(), buffer.size());
        if (got <= 0) return std::nullopt;
        FPending.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

bool TRunningProgram::WaitForLine(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const std::optional<std::string> line =
            ReadLine(std::max(left, std::chrono::milliseconds::zero()));
        if (!line) return false;
        if (line->find(text) != std::string::npos) return true;
    }
}

void TRunningProgram::Discard() {
    std::array<char, 4096> buffer{};
    while (FOutput >= 0 && read(FOutput, buffer.data(), buffer.size()) > 0) {
    }
    FPending.clear();
}

// Once the child has been collected its process id may belong to another program, so nothing is
// sent then.
void TRunningProgram::Signal(int signalNumber) const {
    if (IsRunning()) kill(FPid, signalNumber);
}

std::optional<int> TRunningProgram::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A stored code skips the loop, as a child can be collected only once; a zero timeout still
    // asks once.
    while (FPid > 0 && !FExitCode) {
        int status = 0;
        const pid_t reaped = waitpid(FPid, &status, WNOHANG);
        if (reaped == FPid)
            FExitCode = ExitCodeOf(status);
        else if (reaped < 0 && errno != EINTR)
            FExitCode = NotStarted;
        else if (std::chrono::steady_clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(ExitPoll);
    }
    return FExitCode;
}

void TRunningProgram::Stop(std::chrono::milliseconds timeout) {
    if (!IsRunning()) return;
    Signal(SIGTERM);
    if (WaitForExit(timeout)) return;
    Signal(SIGKILL);
    WaitForExit(timeout);
}

} // namespace support
