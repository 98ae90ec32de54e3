#pragma once
// An xterm in front of the program, as the program a user types into while
// the program watches the keyboard: it writes the first line typed into it
// to a file.

#include "ChildProcess.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

inline std::vector<std::string> Activate(const std::vector<std::string>& search) {
    std::vector<std::string> arguments{"xdotool", "search", "--sync", "--onlyvisible"};
    arguments.insert(arguments.end(), search.begin(), search.end());
    arguments.insert(arguments.end(), {"windowactivate", "--sync"});
    return arguments;
}

class TTerminalInFront {
public:
    explicit TTerminalInFront(const std::string& folder)
        : FFolder(folder), FLine(folder + "/typed") {}

    // False when it does not come to the front.
    bool Start() {
        FTerminal = std::make_unique<support::TRunningProgram>(
            std::vector<std::string>{"xterm", "-e", "sh", "-c",
                                     "read line; echo \"$line\" > " + FLine},
            support::TProgramOptions{{}, FFolder + "/xterm.log", false});
        return support::RunProgram(
            Activate({"--pid", std::to_string(FTerminal->Pid()), "--class", "XTerm"}));
    }

    std::string TypedLine() const {
        std::ifstream file(FLine);
        std::string line;
        std::getline(file, line);
        return line;
    }

private:
    const std::string FFolder;
    const std::string FLine;
    std::unique_ptr<support::TRunningProgram> FTerminal;
};

} // namespace e2e
