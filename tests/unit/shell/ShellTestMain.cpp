// The programs the tests start are, by design, nobody's children: their
// middle process ends at once and they are handed to the nearest reaper. This
// main makes a reaper of its own and runs the tests in a child below it, so
// the programs end up here and are reaped (none is left behind, even in a
// container whose first process reaps nothing), while the tests see what a
// desktop program sees: no child of theirs to wait for.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::chrono::seconds LeftoverTimeout{5};
constexpr std::chrono::milliseconds PollInterval{20};
constexpr int FailedStatus = 1;

// The children this process still has, from the kernel's list.
std::vector<pid_t> Children() {
    std::vector<pid_t> children;
    std::ifstream list("/proc/self/task/" + std::to_string(::getpid()) + "/children");
    for (pid_t pid; list >> pid;)
        children.push_back(pid);
    return children;
}

// Reaps the adopted programs as they end; those still running after the
// timeout are ended by their process id.
void ReapAdopted() {
    const auto deadline = std::chrono::steady_clock::now() + LeftoverTimeout;
    for (;;) {
        const pid_t pid = ::waitpid(-1, nullptr, WNOHANG);
        if (pid < 0 && errno == ECHILD) return;
        if (pid > 0) continue;
        if (std::chrono::steady_clock::now() >= deadline) {
            for (const pid_t child : Children())
                ::kill(child, SIGKILL);
            while (::waitpid(-1, nullptr, 0) > 0) {
            }
            return;
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

} // namespace

int main(int argc, char** argv) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t tests = ::fork();
    if (tests < 0) return FailedStatus;
    if (tests == 0) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    int status = 0;
    while (::waitpid(tests, &status, 0) < 0 && errno == EINTR) {
    }
    ReapAdopted();
    return WIFEXITED(status) ? WEXITSTATUS(status) : FailedStatus;
}
