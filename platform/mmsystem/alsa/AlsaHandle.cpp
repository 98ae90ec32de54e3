/*
 * Keeps a mixer handle usable while the device behind it comes and goes. Requests go to FDevice,
 * which is null while the device is lost; they then answer MMSYSERR_NODRIVER. A fatal error from a
 * request, an event or a periodic check ends in Lose, which schedules retries, and OnRetry opens
 * the device by name again and reports every control as changed. Changes reach the client through
 * Deliver, whether they come from other programs, from this handle's own writes or from a
 * reopening.
 */
#include "AlsaHandle.h"

#include "AlsaErrors.h"
#include "platform/mmsystem/SoundServerSocket.h"

#include <algorithm>

namespace mm::alsa {

// The callbacks capture `this`, so the handle must stay at one address while the watcher lives.
// `device` must not be null, because Watch uses it at once.
TAlsaHandle::TAlsaHandle(std::string name, std::unique_ptr<TAlsaDevice> device,
                         TControlChangeSink sink)
    : FName(std::move(name)), FDevice(std::move(device)), FSink(std::move(sink)),
      FWatcher({[this] { OnReadable(); }, [this] { OnCheck(); }, [this] { OnRetry(); },
                [this] { OnEcho(); }, [this] { OnServerAppeared(); },
                [this] {
                    if (FDeviceChangeSink) FDeviceChangeSink();
                }}) {
    Watch();
}

TAlsaHandle::~TAlsaHandle() = default;

void TAlsaHandle::SetDeviceChangeSink(std::function<void()> sink) {
    FDeviceChangeSink = std::move(sink);
}

void TAlsaHandle::Watch() {
    const TAlsaCtl& ctl = FDevice->Ctl();
    // Remembered here because Lose needs it after the device has been destroyed.
    FPlugin = !ctl.IsHardware();
    FWatcher.Watch(ctl.PollDescriptors(),
                   ctl.IsHardware() ? std::chrono::milliseconds{0} : PluginCheckPeriod);
}

MMRESULT TAlsaHandle::GetDevCaps(TMixerCaps& caps) {
    if (!FDevice) return MMSYSERR_NODRIVER;
    caps = {};
    caps.Destinations = static_cast<std::uint32_t>(FDevice->Layout().Destinations.size());
    caps.SetName(FDevice->ProductName());
    return MMSYSERR_NOERROR;
}

MMRESULT TAlsaHandle::GetLineInfo(TMixerLine& line, TLineInfoBy by) {
    if (!FDevice) return MMSYSERR_NODRIVER;
    const TLayout& layout = FDevice->Layout();
    // `line` is input and output: its indices are checked before the record is overwritten, and on
    // an error it stays as the caller passed it.
    if (line.Destination >= layout.Destinations.size()) return MIXERR_INVALLINE;
    if (by == TLineInfoBy::Destination) {
        line = layout.Destinations[line.Destination];
        return MMSYSERR_NOERROR;
    }
    if (line.Source >= layout.Sources.size()) return MIXERR_INVALLINE;
    line = layout.Sources[line.Source];
    return MMSYSERR_NOERROR;
}

MMRESULT TAlsaHandle::GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                                           TMixerControl& control) {
    if (!FDevice) return MMSYSERR_NODRIVER;
    const TLayout& layout = FDevice->Layout();
    // Tells an unknown line apart from a known line that lacks a control of this type.
    if (!layout.FindLine(lineId)) return MIXERR_INVALLINE;
    const TControlBinding* found = layout.FindControl(lineId, controlType);
    if (!found) return MIXERR_INVALCONTROL;
    control = found->Record;
    return MMSYSERR_NOERROR;
}

// Needs an open device, which both callers test first. The pointer it hands back leads into the
// device's layout and dies with the device.
MMRESULT TAlsaHandle::Check(const TControlDetails& details, std::size_t bufferSize,
                            const TControlBinding*& control) const {
    control = FDevice->Layout().FindControl(details.ControlID);
    if (!control) return MIXERR_INVALCONTROL;
    return CheckDetails(details, control->LineChannels, bufferSize);
}

MMRESULT TAlsaHandle::GetControlDetails(const TControlDetails& details,
                                        std::span<std::uint32_t> values) {
    if (!FDevice) return MMSYSERR_NODRIVER;
    const TControlBinding* control = nullptr;
    if (MMRESULT result = Check(details, values.size(), control)) return result;
    return Fail(FDevice->Read(*control, details.Channels, values));
}

MMRESULT TAlsaHandle::SetControlDetails(const TControlDetails& details,
                                        std::span<const std::uint32_t> values) {
    if (!FDevice) return MMSYSERR_NODRIVER;
    const TControlBinding* control = nullptr;
    if (MMRESULT result = Check(details, values.size(), control)) return result;
    const auto written = values.first(details.Channels);
    // One value out of range refuses the whole request before anything is written. The device
    // relies on this when it inverts a control.
    if (std::any_of(written.begin(), written.end(),
                    [control](std::uint32_t value) { return value > control->Top(); }))
        return MIXERR_INVALVALUE;
    // Fail may destroy the device, and `control` with it, so only `details` is used from here on.
    const MMRESULT result = Fail(FDevice->Write(*control, details.Channels, written));
    if (result == MMSYSERR_NOERROR) {
        // The device does not count its own writes as changes, so the client hears of them through
        // this list. Several writes to a control before the echo runs give one notification.
        if (std::find(FEchoes.begin(), FEchoes.end(), details.ControlID) == FEchoes.end())
            FEchoes.push_back(details.ControlID);
        FWatcher.RequestEcho();
    }
    return result;
}

void TAlsaHandle::OnEcho() {
    std::vector<std::uint32_t> echoes;
    // Emptied before delivery: a sink that writes again adds to the new list, not to the one being
    // walked. Echoes still waiting when the device is lost are dropped.
    echoes.swap(FEchoes);
    if (FDevice) Deliver(echoes);
}

// Turns a device result into a result code and, when the device is gone, also drops it. Callers
// must expect FDevice to be null afterwards.
MMRESULT TAlsaHandle::Fail(int error) {
    if (error >= 0) return MMSYSERR_NOERROR;
    if (!MeansDeviceGone(error)) return ResultOfAlsaError(error);
    Lose();
    return MMSYSERR_NODRIVER;
}

void TAlsaHandle::Lose() {
    // The watcher has to let go of the descriptors before the reset closes them.
    FWatcher.Unwatch();
    FDevice.reset();
    FRetryDelay = FirstRetryDelay;
    FWatcher.RetryAfter(FRetryDelay);
    if (FPlugin)
        if (const auto socket = SoundServerSocketPath()) FWatcher.WatchForFile(*socket);
    FWatcher.RequestNotice();
}

// The server is binding its socket: try at once, then briefly more often
// while it gets ready, before the slow back-off takes over again.
void TAlsaHandle::OnServerAppeared() {
    // A retry may already have succeeded; a working device is not opened again.
    if (FDevice) return;
    FRetryDelay = AppearedRetryDelay;
    FWatcher.RetryAfter(std::chrono::milliseconds{0});
}

void TAlsaHandle::OnReadable() {
    if (!FDevice) return;
    std::vector<std::uint32_t> changed;
    // A lost connection is looked for first, so that events are not read from a dead device.
    int error = FDevice->Ctl().CheckPollErrors();
    if (error == 0) error = FDevice->TakeChanges(changed);
    // Whatever failed here would wake the loop again at once; starting
    // afresh is the way out that cannot spin.
    if (error < 0) {
        Lose();
        return;
    }
    Deliver(changed);
}

void TAlsaHandle::OnCheck() {
    if (FDevice && FDevice->Ctl().CheckPollErrors() < 0) Lose();
}

void TAlsaHandle::OnRetry() {
    std::unique_ptr<TAlsaDevice> device;
    if (TAlsaDevice::Open(FName, device) < 0) {
        // The wait doubles with each failure up to LongestRetryDelay. After the server's socket
        // has appeared, the first failure therefore waits twice AppearedRetryDelay.
        FRetryDelay = std::min(FRetryDelay * 2, LongestRetryDelay);
        FWatcher.RetryAfter(FRetryDelay);
        return;
    }
    FDevice = std::move(device);
    FRetryDelay = FirstRetryDelay;
    FWatcher.UnwatchFile();
    FWatcher.RequestNotice();
    Watch();
    // Comes last because a sink may destroy this handle. Anything may have changed while the
    // device was away, so the client is told to refresh all controls.
    Deliver(FDevice->TakeEveryControl());
}

void TAlsaHandle::Deliver(const std::vector<std::uint32_t>& controlIds) {
    // The sink is copied because it may destroy the handle, and with it FSink, while it is still
    // running.
    const TControlChangeSink sink = FSink;
    const std::weak_ptr<bool> alive = FAlive;
    for (std::uint32_t controlId : controlIds) {
        if (!sink) break;
        sink(controlId);
        // FAlive expires with the handle, so it is tested before any member is touched. A sink
        // whose own call loses the device also ends the delivery.
        if (alive.expired() || !FDevice) return;
    }
    if (FDevice) FDevice->ForgetFresh();
}

} // namespace mm::alsa
