#pragma once
// Where an open ALSA device meets the Qt event loop: its poll descriptors
// are watched with socket notifiers, and timers drive the check for a
// device that vanished silently and the reopening with a back-off. No
// thread; every callback runs from the event loop, never inside a mixer
// call. Qt stays inside the implementation.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mm::alsa {

struct TWatcherCallbacks {
    std::function<void()> Readable; // a watched descriptor has something
    std::function<void()> Check;    // time to see whether the device is still there
    std::function<void()> Retry;    // time to try reopening
    std::function<void()> Echo;     // the loop is back after our own writes
    std::function<void()> Appeared; // the file watched for has appeared
    std::function<void()> Notice;   // the loop is back after a change of the device
};

class TAlsaWatcher {
public:
    explicit TAlsaWatcher(TWatcherCallbacks callbacks);
    ~TAlsaWatcher();
    TAlsaWatcher(const TAlsaWatcher&) = delete;
    TAlsaWatcher& operator=(const TAlsaWatcher&) = delete;

    // False without a Qt application object: then nothing is delivered and
    // nothing is reopened.
    static bool HasEventLoop();

    // Watches `descriptors` in place of any watched before; with
    // `checkEvery`, asks Check at that period as well.
    void Watch(const std::vector<int>& descriptors, std::chrono::milliseconds checkEvery);
    void Unwatch();
    void RetryAfter(std::chrono::milliseconds delay);
    // Asks for Echo once the event loop runs again; requests made before
    // then are answered by one call.
    void RequestEcho();
    // The same for Notice.
    void RequestNotice();

    // Asks for Appeared whenever a file of that path is created (a sound
    // server binds its socket), without polling: the folder is watched.
    // Nothing is watched when the folder does not exist.
    void WatchForFile(const std::string& path);
    void UnwatchFile();

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace mm::alsa
