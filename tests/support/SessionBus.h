#pragma once
// A session bus of a test's own: programs and the test process itself find
// it, never the user's. Start it after the virtual desktop, which clears any
// bus of the user's from this process.

#include "ChildProcess.h"

#include <memory>
#include <string>

namespace support {

class TSessionBus {
public:
    explicit TSessionBus(const std::string& folder);
    ~TSessionBus();
    TSessionBus(const TSessionBus&) = delete;
    TSessionBus& operator=(const TSessionBus&) = delete;

private:
    std::unique_ptr<TRunningProgram> FBus;
};

} // namespace support
