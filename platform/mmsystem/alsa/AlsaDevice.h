#pragma once
// An open ALSA control device as the mixer interface sees it: its lines and
// controls, values in the presented range, and the changes made by other
// programs. Knows nothing of the event loop; every call answers 0 or a
// negative errno.

#include "AlsaCtl.h"
#include "AlsaLayout.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mm::alsa {

class TAlsaDevice {
public:
    // Opens the control device `name` and lays out its lines.
    static int Open(const std::string& name, std::unique_ptr<TAlsaDevice>& device);
    // Lays out the lines of a control device already open.
    static int Create(std::unique_ptr<TAlsaCtl> ctl, std::unique_ptr<TAlsaDevice>& device);

    const TLayout& Layout() const { return FLayout; }
    const TAlsaCtl& Ctl() const { return *FCtl; }
    std::string ProductName() const { return FCtl->CardName(); }

    // Fills values[0 .. channels). One channel reads the element's first.
    int Read(const TControlBinding& control, std::uint32_t channels,
             std::span<std::uint32_t> values);
    // Writes values[0 .. channels), each within 0..control.Top(), in one
    // write. One channel sets every channel; channels the interface does
    // not present (beyond left and right) follow the louder of the two.
    int Write(const TControlBinding& control, std::uint32_t channels,
              std::span<const std::uint32_t> values);
    // Reads the pending events and appends, once each, the controls whose
    // values now differ from what this device last wrote or reported.
    // Echoes of its own writes are therefore no changes.
    int TakeChanges(std::vector<std::uint32_t>& changed);
    // Every control, as changes: a device opened afresh. Their values as
    // read on opening serve the next reads.
    std::vector<std::uint32_t> TakeEveryControl();
    // The values read for the changes just taken serve the next Read of
    // each control, so that the owner's refresh costs no second trip to a
    // sound server. Until this is called once the changes are delivered.
    void ForgetFresh();

private:
    // What a control last held as far as this device knows.
    struct TMemory {
        TRawValues Written;                   // raw values of the last write
        std::vector<std::uint32_t> Presented; // what that write was given
        TRawValues Known;                     // last written or reported
        std::optional<TRawValues> Fresh;      // just read for a change
    };

    TAlsaDevice(std::unique_ptr<TAlsaCtl> ctl, TLayout layout);
    TMemory& MemoryOf(const TControlBinding& control);
    std::uint32_t Present(const TControlBinding& control, std::size_t channel, long raw);

    std::unique_ptr<TAlsaCtl> FCtl;
    TLayout FLayout;
    std::vector<TMemory> FMemory; // parallel to FLayout.Controls
};

} // namespace mm::alsa
