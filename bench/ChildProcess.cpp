/*
 * Starts programs through posix_spawnp with an empty standard input, and collects their exit with
 * waitpid. RunProgram blocks until the child ends, while TRunningProgram leads the child's output
 * into a pipe. WaitForLine moves that output into FPending and consumes it line by line, keeping
 * what follows a match for the next call. The destructor terminates and reaps the child.
 */
#include "ChildProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

// The pointers lead into the caller's strings, which must stay alive and unchanged while the
// result is used. The closing null marks the end for posix_spawnp.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Answers -1 when the program cannot be started. A negative output leaves the child on the
// caller's standard output.
pid_t Spawn(const std::vector<std::string>& arguments, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    pid_t pid = -1;
    std::vector<char*> argv = ArgumentVector(arguments);
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

bool RunProgram(const std::vector<std::string>& arguments) {
    const pid_t pid = Spawn(arguments, -1);
    if (pid < 0) return false;
    int status = 0;
    // Without the retry, a signal during the wait would leave status at 0, which reads as a
    // successful exit.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TRunningProgram::TRunningProgram(const std::vector<std::string>& arguments) {
    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) return;
    FPid = Spawn(arguments, pipeEnds[1]);
    // The parent must give up its write end, or the read end would never report end of file after
    // the child is gone.
    close(pipeEnds[1]);
    FOutput = pipeEnds[0];
    // Non-blocking, so that Discard stops at an empty pipe instead of waiting for more output.
    fcntl(FOutput, F_SETFL, fcntl(FOutput, F_GETFL) | O_NONBLOCK);
}

TRunningProgram::~TRunningProgram() {
    // After a failed start FPid is -1, and kill with -1 would signal every process the user may
    // signal.
    if (FPid > 0) {
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
    }
    if (FOutput >= 0) close(FOutput);
}

bool TRunningProgram::WaitForLine(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Consumes whole lines only: with "a\nbc\nd" pending and "b" wanted, "a" is dropped, "bc"
        // matches, and the unfinished "d" stays.
        for (auto end = FPending.find('\n'); end != std::string::npos; end = FPending.find('\n')) {
            const bool found = FPending.substr(0, end).find(text) != std::string::npos;
            FPending.erase(0, end + 1);
            if (found) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd descriptor{FOutput, POLLIN, 0};
        if (poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) continue;
        std::array<char, 4096> buffer{};
        const ssize_t got = read(FOutput, buffer.data(), buffer.size());
        // End of file or a read error ends the wait early, before the timeout.
        if (got <= 0) return false;
        FPending.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

void TRunningProgram::Discard() {
    std::array<char, 4096> buffer{};
    while (read(FOutput, buffer.data(), buffer.size()) > 0) {
    }
    FPending.clear();
}

} // namespace bench
