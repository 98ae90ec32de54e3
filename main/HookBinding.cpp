#include "HookBinding.h"

#include "Settings.h"
#include "hook/KRVHOOK.h"
#include "platform/vcl/Dialogs.h"
#include "window/ProgramTexts.h"

#include <string>

namespace unMain {
namespace {

constexpr const char* HookLibraryName = "KRVHOOK.dll";
constexpr const char* HookProcName = "KeyboardProc";
const std::string LibraryMissingMessage =
    std::string("KRVHOOK.dll not found") + window::LineBreak + "Hotkeys disabled";
const std::string HookRefusedMessage =
    std::string("Hook is not set") + window::LineBreak + "Hotkeys disabled";

} // namespace

void THookBinding::Bind() {
    FLibrary = loader::LoadLibrary(HookLibraryName);
    if (!FLibrary) vcl::MessageBox(LibraryMissingMessage, ProgramName);
    BindWindowHandle();
    FProc =
        FLibrary
            ? reinterpret_cast<keyboard::THookProc>(loader::GetProcAddress(FLibrary, HookProcName))
            : nullptr;
}

void THookBinding::BindWindowHandle() {
    // The toolkit may give the window a new native handle after start-up
    // (when it is first shown or its style changes): keys go to the current one.
    const std::uint64_t handle = FForm.Handle();
    if (FKeyReceiver && handle == FBoundHandle) return;
    FBoundHandle = handle;
    // Key messages sent to the window's handle arrive as keys typed into it.
    FKeyReceiver =
        std::make_unique<keyboard::TKeyMessageReceiver>(handle, [this](int key, bool down) {
            if (!FPasses || FPasses(key)) FForm.DeliverKey(key, down);
        });
    // Without a block the procedure has no window to send to.
    FBlockBound = SetMainHandle(static_cast<std::uint32_t>(handle));
}

void THookBinding::Resume(bool wanted) {
    if (FInstalled || !wanted) return;
    // Without an X11 display no hook can ever be installed (a Wayland
    // session): said once, not at every switch to another program.
    if (FHookPossible == false) return SayHotkeysOffOnce();
    BindWindowHandle();
    // Neither can a hook whose keys would reach no window: said once too.
    if (!FBlockBound) return SayHotkeysOffOnce();
    FHandle =
        keyboard::SetWindowsHookEx(keyboard::WH_KEYBOARD, FProc, FLibrary, keyboard::AllThreads);
    if (FHandle == keyboard::NoHook) {
        if (!Possible()) return SayHotkeysOffOnce();
        vcl::MessageBox(HookRefusedMessage, ProgramName);
    }
    // Not retried before the next activation, also after a refusal.
    FInstalled = true;
}

bool THookBinding::Possible() const {
    if (!FHookPossible) FHookPossible = keyboard::HookAvailable();
    return *FHookPossible;
}

void THookBinding::SayHotkeysOffOnce() {
    if (!FUnavailableSaid) vcl::MessageBox(HookRefusedMessage, ProgramName);
    FUnavailableSaid = true;
}

void THookBinding::Pause(bool wanted) {
    if (!FInstalled || !wanted) return;
    keyboard::UnhookWindowsHookEx(FHandle);
    FHandle = keyboard::NoHook;
    FInstalled = false;
}

void THookBinding::Release() {
    if (FHandle != keyboard::NoHook) keyboard::UnhookWindowsHookEx(FHandle);
    FHandle = keyboard::NoHook;
    FKeyReceiver.reset();
    if (FLibrary) loader::FreeLibrary(FLibrary);
    FLibrary = nullptr;
}

} // namespace unMain
