#pragma once
// The keyboard-hook library: bound at start-up, installed while another
// program is in front (when global hotkeys or the volume keys are on),
// released at shutdown.

#include "platform/keyboard/Hook.h"
#include "platform/keyboard/KeyMessageReceiver.h"
#include "platform/loader/Library.h"
#include "platform/vcl/Form.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace unMain {

class THookBinding {
public:
    explicit THookBinding(vcl::TForm& form) : FForm(form) {}
    ~THookBinding() { Release(); }
    THookBinding(const THookBinding&) = delete;
    THookBinding& operator=(const THookBinding&) = delete;

    // Loads the library by file name for its hook procedure and stores the
    // window's handle in its shared block; says so when it is missing.
    void Bind();
    // The application was deactivated: installs the hook, once, when wanted.
    void Resume(bool wanted);
    // The application was activated: removes it.
    void Pause(bool wanted);
    // Which observed keys reach the window; without a filter, all.
    void SetKeyFilter(std::function<bool(int key)> passes) { FPasses = std::move(passes); }
    // The window may have a new native handle: keys go to the current one.
    void Rebind() { BindWindowHandle(); }
    // Removes the hook when it is installed and lets the library go.
    void Release();
    // Whether this desktop lets a hook be installed at all: asked when
    // first needed (two display connections), not at every start.
    bool Possible() const;

private:
    void BindWindowHandle();
    void SayHotkeysOffOnce();

    vcl::TForm& FForm;
    bool FInstalled = false;
    mutable std::optional<bool> FHookPossible; // none until asked
    bool FUnavailableSaid = false;
    bool FBlockBound = false; // SetMainHandle stored the window
    loader::TLibraryHandle FLibrary = nullptr;
    keyboard::THookProc FProc = nullptr;
    keyboard::THookHandle FHandle = keyboard::NoHook;
    std::unique_ptr<keyboard::TKeyMessageReceiver> FKeyReceiver;
    std::uint64_t FBoundHandle = 0;
    std::function<bool(int key)> FPasses;
};

} // namespace unMain
