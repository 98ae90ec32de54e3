#pragma once
// Another program's hand on the sound server: sets the default output's
// volume and waits until the server has applied it, so that what follows is
// timed from the server's change.

#include <cstdint>
#include <memory>

namespace support {

class TServerClient {
public:
    // Connects to the server PULSE_SERVER names; throws when it cannot.
    TServerClient();
    ~TServerClient();
    TServerClient(const TServerClient&) = delete;
    TServerClient& operator=(const TServerClient&) = delete;

    // Both channels, in the server's units (65536 is 100 %).
    void SetDefaultVolume(std::uint32_t volume);

private:
    struct TConnection;
    std::unique_ptr<TConnection> FPa;
};

} // namespace support
