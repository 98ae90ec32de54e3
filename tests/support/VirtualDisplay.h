#pragma once
// A virtual X display (Xvfb) for one test or benchmark: started on a free
// display number, with its screen memory and log in a temporary folder of
// its own, and stopped by its process id. While it lives, DISPLAY names it,
// for this process and the programs it starts.

#include "ChildProcess.h"

#include <memory>
#include <optional>
#include <string>

namespace support {

class TVirtualDisplay {
public:
    TVirtualDisplay();
    ~TVirtualDisplay();
    TVirtualDisplay(const TVirtualDisplay&) = delete;
    TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

    // As DISPLAY has it, ":12".
    const std::string& Name() const { return FName; }
    // Ends the server, as when the desktop goes away; DISPLAY still names it.
    void Stop();

private:
    std::string FFolder;
    std::string FName;
    std::unique_ptr<TRunningProgram> FServer;
    std::optional<std::string> FPreviousDisplay;
};

} // namespace support
