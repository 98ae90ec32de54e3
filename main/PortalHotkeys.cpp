#include "PortalHotkeys.h"

#include "Settings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/VirtualKeys.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace unMain {
namespace {

struct THotkey {
    const char* Id;
    const char* Description;
    const char* Trigger; // the freedesktop shortcuts notation
    int Key;             // the virtual-key code held with Ctrl and Shift
};

constexpr std::array Hotkeys = {
    THotkey{"mute", "Mute", "CTRL+SHIFT+M", vcl::VK_A + ('M' - 'A')},
    THotkey{"normalize", "Normalize", "CTRL+SHIFT+N", vcl::VK_A + ('N' - 'A')},
    THotkey{"preset1", "Preset 1", "CTRL+SHIFT+F1", vcl::VK_F1},
    THotkey{"preset2", "Preset 2", "CTRL+SHIFT+F2", vcl::VK_F1 + 1},
    THotkey{"preset3", "Preset 3", "CTRL+SHIFT+F3", vcl::VK_F1 + 2},
    THotkey{"preset4", "Preset 4", "CTRL+SHIFT+F4", vcl::VK_F1 + 3},
};
static_assert(Hotkeys.size() == 2 + PresetCount);

std::vector<keyboard::TPortalShortcut> PortalShortcuts() {
    std::vector<keyboard::TPortalShortcut> shortcuts;
    for (const THotkey& hotkey : Hotkeys)
        shortcuts.push_back({hotkey.Id, hotkey.Description, hotkey.Trigger});
    return shortcuts;
}

} // namespace

TPortalHotkeys::TPortalHotkeys(vcl::TForm& form, const THookBinding& hook,
                               std::function<bool()> applicationActive,
                               std::function<void()> resume)
    : FForm(form), FHook(hook), FApplicationActive(std::move(applicationActive)),
      FResume(std::move(resume)),
      FPortal(
          PortalShortcuts(), [this](const std::string& id, bool pressed) { Deliver(id, pressed); },
          [this](bool bound) { Answered(bound); }) {}

void TPortalHotkeys::Start(bool globalHotkeys) {
    if (globalHotkeys && keyboard::KeysBeyondX11(FHook.Possible())) FPortal.Bind();
}

void TPortalHotkeys::Follow(bool globalHotkeys) {
    FFollowed = true;
    if (!keyboard::KeysBeyondX11(FHook.Possible())) return;
    if (!globalHotkeys) {
        FPortal.Unbind();
        return;
    }
    FFollowing = true;
    // A portal found missing or refusing stays so until the program ends.
    if (FPortal.State() == keyboard::TPortalState::Idle) FPortal.Bind();
    FFollowing = false;
}

void TPortalHotkeys::TellWhatWorks(bool globalHotkeys) {
    if (!globalHotkeys || FOnlyX11Said || !keyboard::KeysBeyondX11(FHook.Possible())) return;
    if (FPortal.State() != keyboard::TPortalState::Unavailable) return;
    // Without X11 the hook's own refusal says it.
    if (!FHook.Possible()) return;
    FOnlyX11Said = true;
    vcl::MessageBox(OnlyX11HotkeysMessage, ProgramName);
}

bool TPortalHotkeys::Carries() const {
    const keyboard::TPortalState state = FPortal.State();
    return state == keyboard::TPortalState::Binding || state == keyboard::TPortalState::Bound;
}

bool TPortalHotkeys::HookWanted(bool globalHotkeys, bool mediaKeys) const {
    // Beside the portal the volume keys need X11 observation; a pure Wayland
    // session has none, and there they are the desktop's own.
    const bool volumeKeys = mediaKeys && (FHook.Possible() || !Carries());
    return (globalHotkeys && !Carries()) || volumeKeys;
}

bool TPortalHotkeys::TakesKeyUp(int key) const {
    return !FDelivering && Carries() &&
           std::any_of(Hotkeys.begin(), Hotkeys.end(),
                       [key](const THotkey& h) { return h.Key == key; });
}

void TPortalHotkeys::Answered(bool bound) {
    // Refused while another program is in front: the hook takes over now,
    // not only at the next switch. Within Follow the caller goes on itself;
    // before the first switch the hook waits for it, as it always does.
    if (!bound && FFollowed && !FFollowing && !FApplicationActive() && FResume) FResume();
}

void TPortalHotkeys::Deliver(const std::string& id, bool pressed) {
    const auto hotkey =
        std::find_if(Hotkeys.begin(), Hotkeys.end(), [&](const THotkey& h) { return id == h.Id; });
    if (hotkey == Hotkeys.end()) return;
    // The chord as typed: the modifiers go down first and up last, so the
    // action fires on the release, as for keys the hook sees. The desktop
    // reports the release of the whole chord: the modifiers are held again
    // first, since their own key-ups may reach the window sooner (the
    // desktop takes only the chord's last key).
    const std::array modifiers = {vcl::VK_CONTROL, vcl::VK_SHIFT};
    FDelivering = true;
    for (const int modifier : modifiers)
        FForm.DeliverKey(modifier, true);
    FForm.DeliverKey(hotkey->Key, pressed);
    if (!pressed)
        for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
            FForm.DeliverKey(*modifier, false);
    FDelivering = false;
}

} // namespace unMain
