#pragma once
// A session bus of a test's own: programs and the test process itself find
// it, never the user's. Start it after the virtual desktop, which clears any
// bus of the user's from this process.

#include "ChildProcess.h"

#include <memory>
#include <string>

namespace support {

// Whether the bus starts the desktop's services when a program first
// calls them, as a desktop's bus does, or answers that they are missing.
enum class TBusActivation { Standard, None };

class TSessionBus {
public:
    explicit TSessionBus(const std::string& folder,
                         TBusActivation activation = TBusActivation::Standard);
    ~TSessionBus();
    TSessionBus(const TSessionBus&) = delete;
    TSessionBus& operator=(const TSessionBus&) = delete;

private:
    std::unique_ptr<TRunningProgram> FBus;
};

} // namespace support
