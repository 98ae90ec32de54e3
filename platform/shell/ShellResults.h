#pragma once
// Result codes of opening a file ("ShellExecute") and of running a command
// line ("WinExec"), and the texts the launch failure message shows for them.
// Opening succeeded when its result is above 32, running when above 31.

#include <string_view>

namespace shell {

inline constexpr int seOutOfResources = 0;
// A failure with no text of its own (an error the table below does not know).
inline constexpr int seOtherFailure = 1;
inline constexpr int seFileNotFound = 2;
inline constexpr int sePathNotFound = 3;
inline constexpr int seAccessDenied = 5;
inline constexpr int seOutOfMemory = 8;
inline constexpr int seBadFormat = 11;
inline constexpr int seShare = 26;
inline constexpr int seAssocIncomplete = 27;
inline constexpr int seDdeTimeout = 28;
inline constexpr int seDdeFail = 29;
inline constexpr int seDdeBusy = 30;
inline constexpr int seNoAssoc = 31;
inline constexpr int seDllNotFound = 32;
// What both operations return when the program was started; above both bounds.
inline constexpr int seStarted = 33;

constexpr bool ShellExecuteSucceeded(int result) {
    return result > 32;
}
constexpr bool WinExecSucceeded(int result) {
    return result > 31;
}

// The error text of a failed result; empty for a code without one.
std::string_view ShellErrorText(int result);

// The result code for a failure of the system call that starts a program.
int ResultFromErrno(int error);

} // namespace shell
