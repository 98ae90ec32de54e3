#pragma once
// One desktop notification (org.freedesktop.Notifications on the session
// bus) that a program keeps showing anew: each Show replaces the one shown
// before while the desktop still has it, so a quick run of changes gives
// one notification with the last text, never a stack. Nothing waits for
// the desktop: calls go out on the event loop and a change made while the
// desktop has not answered yet goes out, as the newest, with its answer.

#include <memory>
#include <string>

namespace session {

struct TNotice {
    std::string Summary;
    std::string Body;
    // A themed icon name ("audio-volume-high"); empty for none.
    std::string Icon;
    // A level of 0..100 the desktop may draw as a bar (the hint "value");
    // below 0 for none.
    int Value = -1;
};

class TDesktopNotice {
public:
    explicit TDesktopNotice(std::string applicationName);
    ~TDesktopNotice();
    TDesktopNotice(const TDesktopNotice&) = delete;
    TDesktopNotice& operator=(const TDesktopNotice&) = delete;

    // Closed after the desktop's usual time. Without a session bus or a
    // notification service nothing is shown and nothing is said.
    void Show(const TNotice& notice);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace session
