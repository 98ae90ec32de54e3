#pragma once
// Global shortcuts bound through the desktop's GlobalShortcuts portal
// (org.freedesktop.portal.GlobalShortcuts on the session bus): what a
// Wayland session offers where no X11 observation sees the keys typed into
// other programs. The desktop owns the keys; it reports each shortcut's
// press (again on every auto-repeat) and its release. Everything runs on
// the event loop: no call waits for the desktop's answer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace keyboard {

struct TPortalShortcut {
    std::string Id;
    std::string Description;
    // In the shortcuts notation of the freedesktop specification ("CTRL+SHIFT+M").
    std::string PreferredTrigger;
};

enum class TPortalState {
    Idle,        // no session
    Binding,     // asked; the desktop has not answered yet
    Bound,       // the desktop reports the shortcuts
    Unavailable, // no portal, no session bus, refused or nothing bound
};

class TPortalShortcuts {
public:
    using TKeyHandler = std::function<void(const std::string& id, bool pressed)>;
    // Once per Bind: whether the desktop bound at least one shortcut. Also
    // when a bound session is closed by the desktop (false).
    using TResultHandler = std::function<void(bool bound)>;

    TPortalShortcuts(std::vector<TPortalShortcut> shortcuts, TKeyHandler onKey,
                     TResultHandler onResult);
    // Closes the session.
    ~TPortalShortcuts();
    TPortalShortcuts(const TPortalShortcuts&) = delete;
    TPortalShortcuts& operator=(const TPortalShortcuts&) = delete;

    // Asks for a session with the shortcuts, from Idle or Unavailable;
    // otherwise nothing. Without a session bus the answer (false) comes at
    // once, before this returns.
    void Bind();
    // Closes the session; keys stop at once.
    void Unbind();
    TPortalState State() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// Whether the keys typed into other programs can escape X11 observation:
// a Wayland session (WAYLAND_DISPLAY names a compositor, also under
// XWayland), or no X11 observation at all.
bool KeysBeyondX11(bool x11ObservationPossible);

} // namespace keyboard
