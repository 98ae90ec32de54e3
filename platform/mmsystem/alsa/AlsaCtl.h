#pragma once
// One open control device of alsa-lib ("default", "hw:0" ...), opened
// non-blocking and subscribed to its change events. Elements are addressed
// by their names on the mixer interface. Every call answers 0 or a negative
// errno as alsa-lib does; no alsa-lib type leaves this pair of files.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mm::alsa {

struct TElementInfo {
    bool IsBoolean = false;
    std::uint32_t Count = 0; // values, one per channel
    long Minimum = 0;
    long Maximum = 0;
};

using TRawValues = std::vector<long>;

enum class TElementEvent { ValueChanged, Removed };
using TElementEventSink = std::function<void(const std::string& element, TElementEvent event)>;

class TAlsaCtl {
public:
    // Reads alsa-lib's configuration afresh first, so that `default` is bound
    // to whatever serves it now (a sound server started since the last try).
    static int Open(const std::string& name, std::unique_ptr<TAlsaCtl>& ctl);
    ~TAlsaCtl();
    TAlsaCtl(const TAlsaCtl&) = delete;
    TAlsaCtl& operator=(const TAlsaCtl&) = delete;

    // A kernel card tells its poll descriptors when it goes away; a plugin
    // (a sound server) may not, and has to be asked.
    bool IsHardware() const;
    std::string CardName() const;
    // Playback PCM devices of a card; 0 for a plugin.
    std::uint32_t PlaybackDeviceCount() const;

    // -ENOENT when the element does not exist.
    int Info(const std::string& element, TElementInfo& info) const;
    int Read(const std::string& element, std::size_t count, TRawValues& values) const;
    // All values in one write, so that other programs see one change.
    int Write(const std::string& element, const TRawValues& values) const;

    std::vector<int> PollDescriptors() const;
    // A negative error once the device is gone. Cheap and never blocks:
    // it only looks at the poll descriptors (a plugin checks its connection).
    int CheckPollErrors() const;
    // Hands every pending event to `sink`; 0 once none is left.
    int ReadEvents(const TElementEventSink& sink) const;

private:
    explicit TAlsaCtl(void* ctl) : FCtl(ctl) {}

    // alsa-lib's handle, opaque here so that its type stays in the source.
    void* FCtl;
};

// Names of the cards present, "hw:0" ..., in card order.
std::vector<std::string> CardDeviceNames();

struct TSoundCard {
    std::string Device; // "hw:0"
    std::string Name;   // as the card calls itself
};
// The cards present with their names, in card order.
std::vector<TSoundCard> SoundCards();

} // namespace mm::alsa
