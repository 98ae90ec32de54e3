#pragma once
// The free edition's main window: the shared window with a fixed skin in
// the default colours, the dial, sliders, Mute and Minimize, a static
// indicator and one tray icon. No settings are read or written.

#include "window/WindowCore.h"

namespace korvanefree::unMain {

constexpr const char* ProgramName = "Korvane Free";
// Its help pages of its own, named for the program as they are installed
// (share/KorvaneFree/help).
constexpr const char* HelpName = "KorvaneFree";

class TfmMain : public window::TWindowCore {
public:
    // Builds the form's components and runs FormCreate.
    TfmMain(vcl::TApplication& application, mm::TMixerSystem& mixers);
    ~TfmMain() override;

    void FormCreate();
    void FormDestroy();

protected:
    // A single click always shows the window; it never hides it.
    void TraySingleClick() override { RestoreFromTray(); }
    void ShowAboutBox() override;
};

} // namespace korvanefree::unMain
