// A double fork: the middle process forks the program and exits, and the
// program reports a failed exec through a pipe that closes on a good one.
// Everything after the first fork is async-signal-safe, since this process
// may run other threads (the toolkit's) whose locks the copy inherits.

#include "platform/shell/Spawn.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shell {

namespace {

constexpr int ExecFailedStatus = 127;
constexpr int FirstInheritedFd = 3;

void Report(int fd, int error) {
    while (::write(fd, &error, sizeof error) < 0 && errno == EINTR) {
    }
}

// In the program's process: a clean start, then the program or a report.
[[noreturn]] void ExecProgram(const char* path, char* const argv[], int reportFd) {
    ::setsid();
    // The toolkit may block signals (for its own delivery) or ignore SIGPIPE;
    // the program starts with the defaults.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    // Descriptors of ours (sound device, display, settings) stay ours; the
    // report pipe is already closed on exec.
    ::close_range(FirstInheritedFd, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execve(path, argv, environ);
    Report(reportFd, errno);
    ::_exit(ExecFailedStatus);
}

int ReadReport(int fd) {
    int error = 0;
    ssize_t got;
    do
        got = ::read(fd, &error, sizeof error);
    while (got < 0 && errno == EINTR);
    return got == sizeof error ? error : 0;
}

void Reap(pid_t pid) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

int StartDetached(const std::string& path, const std::vector<std::string>& argv) {
    // Built before forking: the copies may not allocate.
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& word : argv)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return errno;
    const pid_t middle = ::fork();
    if (middle < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return error;
    }
    if (middle == 0) {
        ::close(report[0]);
        const pid_t program = ::_Fork();
        if (program == 0) ExecProgram(path.c_str(), arguments.data(), report[1]);
        if (program < 0) Report(report[1], errno);
        ::_exit(0);
    }
    ::close(report[1]);
    // Returns when the program has replaced its image or reported why not;
    // the program itself is not waited for.
    const int error = ReadReport(report[0]);
    ::close(report[0]);
    Reap(middle);
    return error;
}

} // namespace shell
