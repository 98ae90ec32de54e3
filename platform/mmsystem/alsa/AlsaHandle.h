#pragma once
// One open mixer device on ALSA. Change events reach the sink from the
// event loop, one notification per changed control. When the device goes
// away every call answers MMSYSERR_NODRIVER and the device is reopened in
// the background: at once when a sound server's socket reappears, and
// otherwise with a slow back-off; once it is back, the controls keep their
// identifiers and each of them is notified so that the owner rereads it.
// The device-change sink hears of each loss and return.

#include "AlsaDevice.h"
#include "AlsaWatcher.h"
#include "platform/mmsystem/MixerSystem.h"

#include <chrono>
#include <memory>
#include <string>

namespace mm::alsa {

// The first retry comes after this; each failed one doubles it up to the cap.
constexpr std::chrono::milliseconds FirstRetryDelay{1000};
// After the server's socket has appeared: it may take a moment to serve.
constexpr std::chrono::milliseconds AppearedRetryDelay{25};
constexpr std::chrono::milliseconds LongestRetryDelay{8000};
// How often a plugin device (a sound server) is asked whether it is still
// there: it gives no sign on its poll descriptors when it goes.
constexpr std::chrono::milliseconds PluginCheckPeriod{1000};

class TAlsaHandle : public TMixerHandle {
public:
    TAlsaHandle(std::string name, std::unique_ptr<TAlsaDevice> device, TControlChangeSink sink);
    ~TAlsaHandle() override;

    MMRESULT GetDevCaps(TMixerCaps& caps) override;
    MMRESULT GetLineInfo(TMixerLine& line, TLineInfoBy by) override;
    MMRESULT GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                                  TMixerControl& control) override;
    MMRESULT GetControlDetails(const TControlDetails& details,
                               std::span<std::uint32_t> values) override;
    MMRESULT SetControlDetails(const TControlDetails& details,
                               std::span<const std::uint32_t> values) override;
    bool DeviceAvailable() const override { return FDevice != nullptr; }
    void SetDeviceChangeSink(std::function<void()> sink) override;

private:
    void Watch();
    // The control, or an error for an unknown control, a channel count the
    // line does not have or a buffer too small.
    MMRESULT Check(const TControlDetails& details, std::size_t bufferSize,
                   const TControlBinding*& control) const;
    // The result of a failed call; a device gone is let go and retried.
    MMRESULT Fail(int error);
    void Lose();
    void OnReadable();
    void OnCheck();
    void OnRetry();
    void OnEcho();
    void OnServerAppeared();
    // Hands the identifiers to the sink; stops if the sink closed this handle.
    void Deliver(const std::vector<std::uint32_t>& controlIds);

    std::string FName;
    std::unique_ptr<TAlsaDevice> FDevice; // none while the device is gone
    TControlChangeSink FSink;
    std::function<void()> FDeviceChangeSink;
    // A plugin device (a sound server) is followed by its socket.
    bool FPlugin = false;
    std::chrono::milliseconds FRetryDelay = FirstRetryDelay;
    // Expires with the handle, so that a delivery can tell it was closed.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    // Controls written since the loop last ran: the device reports our own
    // change as it does to every program, once, from the event loop.
    std::vector<std::uint32_t> FEchoes;
    TAlsaWatcher FWatcher;
};

} // namespace mm::alsa
