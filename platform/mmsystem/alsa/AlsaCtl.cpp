/*
 * Wraps one alsa-lib control handle: opening it, describing, reading and writing its mixer
 * elements, and draining its events. Open is the only way to get an object, and the object owns
 * the handle until its destructor closes it. Each element call builds its own record addressed by
 * name, so the handle is the only state the methods share. Event handling is split in two:
 * CheckPollErrors looks for a lost device without consuming anything, and ReadEvents then takes
 * what is queued. Two free functions list the cards without needing an open handle.
 */
#include "AlsaCtl.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <poll.h>

namespace mm::alsa {
namespace {

// alsa-lib reports failures of its own on standard error as well; ours come
// back as result codes, and a reopen every few seconds must not flood it.
void Silent(const char*, int, const char*, int, const char*, ...) {}

// Silences alsa-lib for the lifetime of the object and then puts back the handler that was there.
// The handler is global to the process, so instances must be nested, and copying is forbidden
// because a copy would restore it twice.
class TQuietAlsaLib {
public:
    TQuietAlsaLib() : FPrevious(snd_lib_error) { snd_lib_error_set_handler(&Silent); }
    ~TQuietAlsaLib() { snd_lib_error_set_handler(FPrevious); }
    TQuietAlsaLib(const TQuietAlsaLib&) = delete;
    TQuietAlsaLib& operator=(const TQuietAlsaLib&) = delete;

private:
    snd_lib_error_handler_t FPrevious;
};

using TElementValue = std::unique_ptr<snd_ctl_elem_value_t, void (*)(snd_ctl_elem_value_t*)>;

// A value record addressed to `element`; empty when out of memory.
TElementValue ValueOf(const std::string& element) {
    snd_ctl_elem_value_t* value = nullptr;
    // The empty pointer still carries the deleter, as the type has no default one. Callers have to
    // test it before use.
    if (snd_ctl_elem_value_malloc(&value) < 0) return {nullptr, snd_ctl_elem_value_free};
    snd_ctl_elem_value_set_interface(value, SND_CTL_ELEM_IFACE_MIXER);
    snd_ctl_elem_value_set_name(value, element.c_str());
    return {value, snd_ctl_elem_value_free};
}

constexpr unsigned short GoneEvents = POLLERR | POLLNVAL | POLLHUP;

snd_ctl_t* Native(void* handle) {
    return static_cast<snd_ctl_t*>(handle);
}

// Asks alsa-lib for the descriptors anew on each call. It may fill fewer entries than it
// announced, or answer an error, so the vector is cut to what was really filled; a failure gives
// an empty vector.
std::vector<pollfd> Descriptors(snd_ctl_t* ctl) {
    const int count = snd_ctl_poll_descriptors_count(ctl);
    if (count <= 0) return {};
    std::vector<pollfd> descriptors(static_cast<std::size_t>(count));
    const int filled = snd_ctl_poll_descriptors(ctl, descriptors.data(), descriptors.size());
    descriptors.resize(static_cast<std::size_t>(std::max(filled, 0)));
    return descriptors;
}

} // namespace

int TAlsaCtl::Open(const std::string& name, std::unique_ptr<TAlsaCtl>& ctl) {
    TQuietAlsaLib quiet;
    // After `default` failed to open, alsa-lib would keep that failed
    // binding for the life of the process.
    snd_config_update_free_global();
    snd_ctl_t* handle = nullptr;
    // Non-blocking mode is what lets ReadEvents drain the queue and return instead of waiting for
    // the next event.
    if (int error = snd_ctl_open(&handle, name.c_str(), SND_CTL_NONBLOCK); error < 0) return error;
    // No TAlsaCtl owns the handle yet, so a failed subscription has to close it here.
    if (int error = snd_ctl_subscribe_events(handle, 1); error < 0) {
        snd_ctl_close(handle);
        return error;
    }
    ctl.reset(new TAlsaCtl(handle));
    return 0;
}

TAlsaCtl::~TAlsaCtl() {
    snd_ctl_close(Native(FCtl));
}

bool TAlsaCtl::IsHardware() const {
    return snd_ctl_type(Native(FCtl)) == SND_CTL_TYPE_HW;
}

std::string TAlsaCtl::CardName() const {
    snd_ctl_card_info_t* info = nullptr;
    snd_ctl_card_info_alloca(&info);
    // A device that cannot describe its card is named by the name it was opened with.
    if (snd_ctl_card_info(Native(FCtl), info) < 0) return snd_ctl_name(Native(FCtl));
    return snd_ctl_card_info_get_name(info);
}

std::uint32_t TAlsaCtl::PlaybackDeviceCount() const {
    if (!IsHardware()) return 0;
    snd_pcm_info_t* info = nullptr;
    snd_pcm_info_alloca(&info);
    std::uint32_t count = 0;
    int device = -1;
    // Starting at -1 asks for the first device, and alsa-lib sets -1 again after the last. Device
    // numbers may have gaps, so they are followed rather than counted.
    while (snd_ctl_pcm_next_device(Native(FCtl), &device) >= 0 && device >= 0) {
        snd_pcm_info_set_device(info, static_cast<unsigned>(device));
        snd_pcm_info_set_subdevice(info, 0);
        snd_pcm_info_set_stream(info, SND_PCM_STREAM_PLAYBACK);
        // The query fails for a device without a playback stream. With devices 0 and 3 playing and
        // 1 only capturing, the count is 2.
        if (snd_ctl_pcm_info(Native(FCtl), info) >= 0) ++count;
    }
    return count;
}

// Fills `info` for a switch or an integer element. Other types, and elements without values, are
// answered like missing ones, so callers need a single test for "not usable".
int TAlsaCtl::Info(const std::string& element, TElementInfo& info) const {
    snd_ctl_elem_info_t* elementInfo = nullptr;
    snd_ctl_elem_info_alloca(&elementInfo);
    snd_ctl_elem_info_set_interface(elementInfo, SND_CTL_ELEM_IFACE_MIXER);
    snd_ctl_elem_info_set_name(elementInfo, element.c_str());
    if (int error = snd_ctl_elem_info(Native(FCtl), elementInfo); error < 0) return error;
    const snd_ctl_elem_type_t type = snd_ctl_elem_info_get_type(elementInfo);
    if (type != SND_CTL_ELEM_TYPE_BOOLEAN && type != SND_CTL_ELEM_TYPE_INTEGER) return -ENOENT;
    info.IsBoolean = type == SND_CTL_ELEM_TYPE_BOOLEAN;
    info.Count = snd_ctl_elem_info_get_count(elementInfo);
    // The minimum and maximum are defined for integer elements only, so a boolean gets its range
    // here.
    info.Minimum = info.IsBoolean ? 0 : snd_ctl_elem_info_get_min(elementInfo);
    info.Maximum = info.IsBoolean ? 1 : snd_ctl_elem_info_get_max(elementInfo);
    return info.Count == 0 ? -ENOENT : 0;
}

// `count` should come from Info for the same element, since it is not compared with the element's
// real size. `values` is left alone when the read fails.
int TAlsaCtl::Read(const std::string& element, std::size_t count, TRawValues& values) const {
    const TElementValue value = ValueOf(element);
    if (!value) return -ENOMEM;
    if (int error = snd_ctl_elem_read(Native(FCtl), value.get()); error < 0) return error;
    values.resize(count);
    // Booleans are fetched with the integer getter as well; alsa-lib keeps both in the same
    // storage.
    for (std::size_t channel = 0; channel < count; ++channel)
        values[channel] =
            snd_ctl_elem_value_get_integer(value.get(), static_cast<unsigned>(channel));
    return 0;
}

// The record starts out zeroed and is not read from the device first, so `values` should hold one
// entry for each channel of the element.
int TAlsaCtl::Write(const std::string& element, const TRawValues& values) const {
    const TElementValue value = ValueOf(element);
    if (!value) return -ENOMEM;
    for (std::size_t channel = 0; channel < values.size(); ++channel)
        snd_ctl_elem_value_set_integer(value.get(), static_cast<unsigned>(channel),
                                       values[channel]);
    // alsa-lib may answer a positive number on success, which is folded into 0 to keep the
    // convention of this class.
    const int error = snd_ctl_elem_write(Native(FCtl), value.get());
    return error < 0 ? error : 0;
}

std::vector<int> TAlsaCtl::PollDescriptors() const {
    std::vector<int> fds;
    for (const pollfd& descriptor : Descriptors(Native(FCtl)))
        fds.push_back(descriptor.fd);
    return fds;
}

int TAlsaCtl::CheckPollErrors() const {
    std::vector<pollfd> descriptors = Descriptors(Native(FCtl));
    // With nothing to poll there is no sign of a loss, so the device counts as present.
    if (descriptors.empty()) return 0;
    // Only looks: a zero timeout never blocks the event loop.
    if (poll(descriptors.data(), descriptors.size(), 0) < 0) return 0;
    unsigned short revents = 0;
    // The raw poll results must go through alsa-lib, because a plugin may translate them or report
    // its own connection error here.
    if (int error = snd_ctl_poll_descriptors_revents(
            Native(FCtl), descriptors.data(), static_cast<unsigned>(descriptors.size()), &revents);
        error < 0)
        return error;
    // Readable input alone is no error; only the hang-up and error bits mean that the device is
    // gone.
    return revents & GoneEvents ? -ENODEV : 0;
}

int TAlsaCtl::ReadEvents(const TElementEventSink& sink) const {
    snd_ctl_event_t* event = nullptr;
    snd_ctl_event_alloca(&event);
    // Loops until the queue is empty. Leaving earlier would keep the descriptor readable and wake
    // the event loop again.
    for (;;) {
        const int read = snd_ctl_read(Native(FCtl), event);
        if (read == 0 || read == -EAGAIN) return 0;
        if (read < 0) return read;
        if (snd_ctl_event_get_type(event) != SND_CTL_EVENT_ELEM ||
            snd_ctl_event_elem_get_interface(event) != SND_CTL_ELEM_IFACE_MIXER)
            continue;
        const unsigned mask = snd_ctl_event_elem_get_mask(event);
        const std::string element = snd_ctl_event_elem_get_name(event);
        // Has to be tested first and by equality: the removal mask has every bit set, so the value
        // test below would match it too.
        if (mask == SND_CTL_EVENT_MASK_REMOVE)
            sink(element, TElementEvent::Removed);
        else if (mask & SND_CTL_EVENT_MASK_VALUE)
            sink(element, TElementEvent::ValueChanged);
    }
}

std::vector<std::string> CardDeviceNames() {
    std::vector<std::string> names;
    int card = -1;
    // -1 asks for the first card and comes back after the last one, which ends the loop.
    while (snd_card_next(&card) >= 0 && card >= 0)
        names.push_back("hw:" + std::to_string(card));
    return names;
}

std::vector<TSoundCard> SoundCards() {
    std::vector<TSoundCard> cards;
    int card = -1;
    while (snd_card_next(&card) >= 0 && card >= 0) {
        char* name = nullptr;
        TSoundCard entry{"hw:" + std::to_string(card), {}};
        // alsa-lib allocates the name and leaves it to the caller to free.
        if (snd_card_get_name(card, &name) >= 0 && name) {
            entry.Name = name;
            std::free(name);
        } else {
            entry.Name = entry.Device;
        }
        cards.push_back(std::move(entry));
    }
    return cards;
}

} // namespace mm::alsa
