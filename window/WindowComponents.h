#pragma once
// The components both editions place on their main form: the form, its
// popup menu with the items both have, the double-click timer and the
// main tray icon.

#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/TrayIcon.h"

namespace window {

class TWindowComponents {
public:
    vcl::TForm& Form() { return FForm; }
    const vcl::TForm& Form() const { return FForm; }
    vcl::TPopupMenu& MainMenu() { return FMainMenu; }
    vcl::TMenuItem& miMinimize() const { return *FMinimize; }
    vcl::TMenuItem& miMute() const { return *FMute; }
    vcl::TMenuItem& miMixer() const { return *FMixer; }
    vcl::TMenuItem& miAbout() const { return *FAbout; }
    vcl::TMenuItem& miExit() const { return *FExit; }
    vcl::TTimer& tmDoubleClick() { return FDoubleClick; }
    const vcl::TTimer& tmDoubleClick() const { return FDoubleClick; }
    vcl::TTrayIcon& TrayIcon() { return FTrayIcon; }
    const vcl::TTrayIcon& TrayIcon() const { return FTrayIcon; }

private:
    friend class TWindowCore; // builds the menu
    vcl::TForm FForm;
    vcl::TPopupMenu FMainMenu;
    vcl::TMenuItem* FMinimize = nullptr;
    vcl::TMenuItem* FMute = nullptr;
    vcl::TMenuItem* FMixer = nullptr;
    vcl::TMenuItem* FAbout = nullptr;
    vcl::TMenuItem* FExit = nullptr;
    vcl::TTimer FDoubleClick;
    vcl::TTrayIcon FTrayIcon;
};

} // namespace window
