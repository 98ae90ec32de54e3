// The keyboard-hook library: bound at start-up, installed while another
// program is in front (when global hotkeys are on), released at shutdown.

#include "unMain.h"

#include "hook/KRVHOOK.h"
#include "platform/vcl/Dialogs.h"

namespace unMain {
namespace {

constexpr const char* HookLibraryName = "KRVHOOK.dll";
constexpr const char* HookProcName = "KeyboardProc";
constexpr const char* LibraryMissingMessage = "KRVHOOK.dll not found\n\rHotkeys disabled";
constexpr const char* HookRefusedMessage = "Hook is not set\n\rHotkeys disabled";

} // namespace

void TfmMain::BindHookLibrary() {
    HookLibrary = keyboard::LoadLibrary(HookLibraryName);
    if (!HookLibrary) vcl::MessageBox(LibraryMissingMessage, ProgramName);
    BindWindowHandle();
    HookProc = HookLibrary ? reinterpret_cast<keyboard::THookProc>(
                                 keyboard::GetProcAddress(HookLibrary, HookProcName))
                           : nullptr;
}

void TfmMain::BindWindowHandle() {
    // The toolkit may give the window a new native handle after start-up
    // (when it is first shown or its style changes): keys go to the current one.
    const std::uint64_t handle = Form.Handle();
    if (KeyReceiver && handle == BoundHandle) return;
    BoundHandle = handle;
    // Key messages sent to the window's handle arrive as keys typed into it.
    KeyReceiver = std::make_unique<keyboard::TKeyMessageReceiver>(
        handle, [this](int key, bool down) { Form.DeliverKey(key, down); });
    SetMainHandle(static_cast<std::uint32_t>(handle));
}

void TfmMain::ResumeHook() {
    if (HookInstalled || !Settings.FGlobalHotkeys) return;
    BindWindowHandle();
    HookHandle = keyboard::SetWindowsHookEx(keyboard::WH_KEYBOARD, HookProc, HookLibrary,
                                            keyboard::AllThreads);
    if (HookHandle == keyboard::NoHook) vcl::MessageBox(HookRefusedMessage, ProgramName);
    // Not retried before the next activation, also after a refusal.
    HookInstalled = true;
}

void TfmMain::PauseHook() {
    if (!HookInstalled || !Settings.FGlobalHotkeys) return;
    keyboard::UnhookWindowsHookEx(HookHandle);
    HookHandle = keyboard::NoHook;
    HookInstalled = false;
}

void TfmMain::ReleaseHookLibrary() {
    if (Settings.FGlobalHotkeys && HookHandle != keyboard::NoHook)
        keyboard::UnhookWindowsHookEx(HookHandle);
    HookHandle = keyboard::NoHook;
    KeyReceiver.reset();
    if (HookLibrary) keyboard::FreeLibrary(HookLibrary);
    HookLibrary = nullptr;
}

} // namespace unMain
