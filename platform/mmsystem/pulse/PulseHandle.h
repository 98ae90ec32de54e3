#pragma once
// The sound server's default output as a mixer device: one speakers line
// with the sink's volume (left and right; a mono sink is a mono line) and
// its mute. Values are presented in 0..65535 (0..1 for the mute) and map
// linearly onto the server's 0..65536; a value written reads back as
// written. Reads answer from what the server last reported; a write is
// reported back once, from the event loop, as the server reports it to
// every program. While the server is away calls answer MMSYSERR_NODRIVER;
// once it is back, or another output became the default, every control is
// reported so that the owner rereads it. Control identifiers never change.

#include "PulseServer.h"
#include "platform/eventloop/PostedCall.h"
#include "platform/mmsystem/MixerSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace mm::pulse {

class TPulseHandle : public TMixerHandle {
public:
    TPulseHandle(std::shared_ptr<TPulseServer> server, TControlChangeSink sink);
    ~TPulseHandle() override;

    MMRESULT GetDevCaps(TMixerCaps& caps) override;
    MMRESULT GetLineInfo(TMixerLine& line, TLineInfoBy by) override;
    MMRESULT GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                                  TMixerControl& control) override;
    MMRESULT GetControlDetails(const TControlDetails& details,
                               std::span<std::uint32_t> values) override;
    MMRESULT SetControlDetails(const TControlDetails& details,
                               std::span<const std::uint32_t> values) override;
    // Whether the server is there with an output now.
    bool DeviceAvailable() const override { return FServer->Sink() != nullptr; }
    void SetDeviceChangeSink(std::function<void()> sink) override { FDeviceSink = std::move(sink); }
    void SetOutputChangeSink(std::function<void()> sink) override { FOutputSink = std::move(sink); }
    std::string OutputName() const override;
    void HoldReads(bool held) override;

private:
    MMRESULT Check(const TControlDetails& details, std::size_t bufferSize,
                   const TMixerControl*& control) const;
    std::uint32_t PresentVolume(std::size_t channel, std::uint32_t raw) const;
    MMRESULT WriteVolume(std::uint32_t channels, std::span<const std::uint32_t> values);
    void OnServerChange(unsigned changes);
    void Deliver();

    std::shared_ptr<TPulseServer> FServer;
    bool FReadsHeld = false;
    TControlChangeSink FSink;
    std::function<void()> FOutputSink;
    TMixerLine FLine;
    TMixerControl FVolume;
    TMixerControl FMute;
    // The last volume written, as sent and as given: while the sink still
    // holds it, it reads back as given although the server's scale is finer.
    std::vector<std::uint32_t> FWrittenRaw;
    std::vector<std::uint32_t> FWrittenValues;
    unsigned FPending = 0; // changes not yet reported
    std::function<void()> FDeviceSink;
    bool FReportedAvailable = true; // as last told to the device sink
    int FObserverKey = 0;
    bool FDelivering = false; // the controls are being reported
    // Expires with the handle, so that a delivery can tell it was closed.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    eventloop::TPostedCall FDelivery;
};

} // namespace mm::pulse
