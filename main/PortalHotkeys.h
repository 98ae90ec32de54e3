#pragma once
// The six hotkeys where X11 cannot see the keys typed into other programs
// (a Wayland session): bound through the desktop's shortcuts portal, each
// press and release delivered to the window as the key messages of the
// whole chord, so the hotkeys act as if the keyboard hook had seen them.
// Where the portal is missing it says once what still works.

#include "HookBinding.h"
#include "platform/keyboard/PortalShortcuts.h"
#include "platform/vcl/Form.h"

#include <functional>
#include <string>

namespace unMain {

// Said once where only keys typed into X11 programs reach the hotkeys.
constexpr const char* OnlyX11HotkeysMessage = "Hotkeys only in X11 programs";

class TPortalHotkeys {
public:
    // `resume` runs the deactivation's steps again, for an answer that
    // comes while another program is in front.
    TPortalHotkeys(vcl::TForm& form, const THookBinding& hook,
                   std::function<bool()> applicationActive, std::function<void()> resume);

    // At start-up: binds the hotkeys when they are wanted and X11 cannot
    // see the keys, so a program that starts hidden has them too. Says
    // nothing yet.
    void Start(bool globalHotkeys);
    // At every deactivation: binds them as at start-up, or lets them go
    // when they are no longer wanted.
    void Follow(bool globalHotkeys);
    // After the hook's turn at a deactivation: where no portal carries the
    // hotkeys but the hook serves X11 programs, says so, once.
    void TellWhatWorks(bool globalHotkeys);
    // Whether the portal carries the hotkeys or is being asked to: the
    // keyboard hook then leaves them alone.
    bool Carries() const;
    // Whether the keyboard hook is needed beside the portal.
    bool HookWanted(bool globalHotkeys, bool mediaKeys) const;
    // Whether a key-up typed into the window belongs to the portal: while it
    // carries the hotkeys, their letters' releases are its to report, once.
    bool TakesKeyUp(int key) const;

private:
    void Answered(bool bound);
    void Deliver(const std::string& id, bool pressed);

    vcl::TForm& FForm;
    const THookBinding& FHook;
    std::function<bool()> FApplicationActive;
    std::function<void()> FResume;
    keyboard::TPortalShortcuts FPortal;
    bool FOnlyX11Said = false;
    bool FFollowing = false;
    bool FFollowed = false;
    bool FDelivering = false;
};

} // namespace unMain
