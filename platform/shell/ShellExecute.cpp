// "open" and "run a command line" on top of the program lookup, the stand-ins
// and the detached start.

#include "platform/shell/ShellExecute.h"

#include "platform/shell/CommandLine.h"
#include "platform/shell/ProgramSearch.h"
#include "platform/shell/Spawn.h"
#include "platform/shell/StandIns.h"

#include <optional>
#include <string>
#include <vector>

namespace shell {

namespace {

int Started(int error) {
    return error == 0 ? seStarted : ResultFromErrno(error);
}

int Start(const TProgramLookup& program, const std::vector<std::string>& words) {
    return Started(StartDetached(program.Path, words));
}

// The stand-in of a well-known command, or the result of the failed lookup.
int StartStandInOr(const std::vector<std::string>& words, int lookupError) {
    const std::optional<TWellKnownCommand> command = MatchWellKnown(words);
    if (!command) return ResultFromErrno(lookupError);
    const std::vector<std::string> standIn = FindStandIn(*command);
    if (standIn.empty()) return seFileNotFound;
    return Start(FindProgram(standIn[0]), standIn);
}

int OpenWithDesktop(const std::string& target) {
    const TProgramLookup opener = FindProgram(DesktopOpener);
    if (opener.Error != 0) return seNoAssoc;
    return Start(opener, {std::string(DesktopOpener), target});
}

bool HasBlank(std::string_view text) {
    return text.find_first_of(" \t") != std::string_view::npos;
}

} // namespace

int ShellExecuteOpen(std::string_view file) {
    const TOpenTarget target = LocateOpenTarget(file);
    switch (target.Kind) {
    case TOpenKind::otProgram:
        return Started(StartDetached(target.Path, {std::string(file)}));
    case TOpenKind::otDocument:
    case TOpenKind::otAddress:
        return OpenWithDesktop(target.Path);
    case TOpenKind::otMissing:
        break;
    }
    const std::vector<std::string> whole{std::string(file)};
    // A command with arguments is run as a command line, unless the whole is
    // a well-known name (a Windows path with blanks to the mixer).
    if (HasBlank(file) && !MatchWellKnown(whole)) return WinExec(file);
    return StartStandInOr(whole, target.Error);
}

int WinExec(std::string_view commandLine) {
    const std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty()) return seFileNotFound;
    const TProgramLookup program = FindProgram(words[0]);
    if (program.Error == 0) return Start(program, words);
    return StartStandInOr(words, program.Error);
}

} // namespace shell
