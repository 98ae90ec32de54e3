#pragma once
// Waits for a socket file to be created (again): a sound server that comes
// back binds its socket anew. Watches the folder that holds it, or the
// nearest folder above it that exists, through inotify in the event loop;
// no timer. Qt stays inside.

#include <functional>
#include <memory>
#include <string>

namespace mm::pulse {

class TSocketWatch {
public:
    // `appeared` runs from the event loop each time the file is created,
    // moved in place or changes its attributes.
    explicit TSocketWatch(std::function<void()> appeared);
    ~TSocketWatch();
    TSocketWatch(const TSocketWatch&) = delete;
    TSocketWatch& operator=(const TSocketWatch&) = delete;

    // False when inotify or the event loop is not there.
    bool Watch(const std::string& path);
    void Stop();

    struct TImpl;

private:
    std::unique_ptr<TImpl> FImpl;
};

} // namespace mm::pulse
