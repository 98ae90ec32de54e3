/*
 * Translates between raw element values and the presented range, and works out which controls
 * other programs have changed. Each control has a memory record beside its binding: what was last
 * written, the raw values last known, and values just read that can serve the next Read. Create
 * fills the known values, Write replaces them, and TakeChanges compares against them. After a
 * change has been taken, the owner reads the controls and then calls ForgetFresh, so that later
 * reads go to the device again.
 */
#include "AlsaDevice.h"

#include "platform/mmsystem/ValueScale.h"

#include <algorithm>
#include <cerrno>
#include <set>

namespace mm::alsa {

int TAlsaDevice::Open(const std::string& name, std::unique_ptr<TAlsaDevice>& device) {
    std::unique_ptr<TAlsaCtl> ctl;
    if (int error = TAlsaCtl::Open(name, ctl); error < 0) return error;
    return Create(std::move(ctl), device);
}

// Takes over `ctl` even on failure, which then closes it. `device` is assigned only after the
// layout is built and every control has been read.
int TAlsaDevice::Create(std::unique_ptr<TAlsaCtl> ctl, std::unique_ptr<TAlsaDevice>& device) {
    TLayout layout;
    const TAlsaCtl& opened = *ctl;
    const int error =
        BuildLayout([&opened](const std::string& element,
                              TElementInfo& info) { return opened.Info(element, info); },
                    layout);
    if (error < 0) return error;
    std::unique_ptr<TAlsaDevice> result(new TAlsaDevice(std::move(ctl), std::move(layout)));
    // These first readings are the baseline for TakeChanges and the values that TakeEveryControl
    // hands out.
    for (const TControlBinding& control : result->FLayout.Controls) {
        TMemory& memory = result->MemoryOf(control);
        if (int readError = result->FCtl->Read(control.Element, control.Info.Count, memory.Known);
            readError < 0)
            return readError;
    }
    device = std::move(result);
    return 0;
}

// FMemory is sized from FLayout, not from the moved-from parameter, and so relies on FLayout being
// declared before it.
TAlsaDevice::TAlsaDevice(std::unique_ptr<TAlsaCtl> ctl, TLayout layout)
    : FCtl(std::move(ctl)), FLayout(std::move(layout)), FMemory(FLayout.Controls.size()) {}

// The index is the binding's position in FLayout.Controls, so `control` must be a reference into
// that vector; a copy would give a meaningless index.
TAlsaDevice::TMemory& TAlsaDevice::MemoryOf(const TControlBinding& control) {
    return FMemory[static_cast<std::size_t>(&control - FLayout.Controls.data())];
}

std::uint32_t TAlsaDevice::Present(const TControlBinding& control, std::size_t channel, long raw) {
    const TMemory& memory = MemoryOf(control);
    // What was written reads back exactly while the device still holds it,
    // although the raw range may be coarser than the presented one.
    if (channel < memory.Written.size() && memory.Written[channel] == raw)
        return memory.Presented[channel];
    const std::uint32_t scaled =
        ToPresented(raw, control.Info.Minimum, control.Info.Maximum, control.Top());
    return control.Inverted ? control.Top() - scaled : scaled;
}

int TAlsaDevice::Read(const TControlBinding& control, std::uint32_t channels,
                      std::span<std::uint32_t> values) {
    TRawValues raw;
    TMemory& memory = MemoryOf(control);
    // A kept reading is used up by one Read; the next one asks the device.
    if (memory.Fresh) {
        raw = std::move(*memory.Fresh);
        memory.Fresh.reset();
    } else if (int error = FCtl->Read(control.Element, control.Info.Count, raw); error < 0) {
        return error;
    }
    for (std::size_t channel = 0; channel < channels; ++channel) {
        // Asked for two channels, an element with a single value reports it for both. The index
        // needs at least one raw value, which TAlsaCtl::Info makes sure of by refusing elements
        // without any.
        const std::size_t element = channels == 1 ? 0 : std::min(channel, raw.size() - 1);
        values[channel] = Present(control, element, raw[element]);
    }
    return 0;
}

int TAlsaDevice::Write(const TControlBinding& control, std::uint32_t channels,
                       std::span<const std::uint32_t> values) {
    // On a four-channel element, the values 100 and 200 become 100, 200, 200, 200.
    const std::uint32_t louder = channels == 1 ? values[0] : std::max(values[0], values[1]);
    std::vector<std::uint32_t> presented(control.Info.Count);
    TRawValues raw(control.Info.Count);
    for (std::size_t channel = 0; channel < presented.size(); ++channel) {
        presented[channel] = channels == 1        ? values[0]
                             : channel < channels ? values[channel]
                                                  : louder;
        // The subtraction is unsigned and would wrap for a value above Top(), so callers have to
        // check the range first.
        const std::uint32_t scaled =
            control.Inverted ? control.Top() - presented[channel] : presented[channel];
        raw[channel] = ToRaw(scaled, control.Info.Minimum, control.Info.Maximum, control.Top());
    }
    // The memory changes only after the device took the values; a failed write leaves the old
    // record in force.
    if (int error = FCtl->Write(control.Element, raw); error < 0) return error;
    TMemory& memory = MemoryOf(control);
    memory.Written = raw;
    memory.Presented = std::move(presented);
    // The event caused by this write will read back these same values, and TakeChanges drops it
    // for that reason.
    memory.Known = std::move(raw);
    return 0;
}

int TAlsaDevice::TakeChanges(std::vector<std::uint32_t>& changed) {
    std::set<std::string> touched;
    bool removed = false;
    // The queue is drained before anything is read. Several events for one element collapse into
    // one entry of the set, and so cost one read.
    const int error = FCtl->ReadEvents([&](const std::string& element, TElementEvent event) {
        if (event == TElementEvent::ValueChanged)
            touched.insert(element);
        else
            removed = removed || std::any_of(FLayout.Controls.begin(), FLayout.Controls.end(),
                                             [&](const TControlBinding& control) {
                                                 return control.Element == element;
                                             });
    });
    if (error < 0) return error;
    // An element of ours vanished: the card is going away or changing.
    if (removed) return -ENODEV;
    // Walks the bindings rather than the touched names, so elements outside the layout are ignored
    // and each control is appended at most once.
    for (const TControlBinding& control : FLayout.Controls) {
        if (!touched.contains(control.Element)) continue;
        TRawValues raw;
        if (int readError = FCtl->Read(control.Element, control.Info.Count, raw); readError < 0)
            return readError;
        TMemory& memory = MemoryOf(control);
        // Also skips an element that was changed and set back before the events were read.
        if (raw == memory.Known) continue;
        memory.Known = raw;
        memory.Fresh = std::move(raw);
        changed.push_back(control.Record.ControlID);
    }
    return 0;
}

std::vector<std::uint32_t> TAlsaDevice::TakeEveryControl() {
    std::vector<std::uint32_t> every;
    for (const TControlBinding& control : FLayout.Controls) {
        TMemory& memory = MemoryOf(control);
        // Meant to be called right after Create, while the known values are still those just read.
        memory.Fresh = memory.Known;
        every.push_back(control.Record.ControlID);
    }
    return every;
}

void TAlsaDevice::ForgetFresh() {
    for (TMemory& memory : FMemory)
        memory.Fresh.reset();
}

} // namespace mm::alsa
