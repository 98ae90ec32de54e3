#pragma once
// The six hotkeys where X11 cannot see the keys typed into other programs
// (a Wayland session): bound through the desktop's shortcuts portal, each
// press and release delivered to the window as the key messages of the
// whole chord, so the hotkeys act as if the keyboard hook had seen them.
// Where the portal is missing it says once what still works.

#include "HookBinding.h"
#include "platform/keyboard/PortalShortcuts.h"
#include "platform/vcl/Application.h"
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
    TPortalHotkeys(vcl::TApplication& application, vcl::TForm& form, const THookBinding& hook,
                   std::function<void()> resume);

    // At every deactivation: binds the hotkeys when they are wanted and X11
    // cannot see the keys, lets them go when they are not wanted.
    void Follow(bool globalHotkeys);
    // Whether the portal carries the hotkeys or is being asked to: the
    // keyboard hook then leaves them alone.
    bool Carries() const;
    // Whether the keyboard hook is needed beside the portal.
    bool HookWanted(bool globalHotkeys, bool mediaKeys) const;

private:
    void Answered(bool bound);
    void Deliver(const std::string& id, bool pressed);

    vcl::TApplication& FApplication;
    vcl::TForm& FForm;
    const THookBinding& FHook;
    std::function<void()> FResume;
    keyboard::TPortalShortcuts FPortal;
    bool FOnlyX11Said = false;
    bool FFollowing = false;
};

} // namespace unMain
