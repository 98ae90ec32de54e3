/*
 * Gives the full edition's window one place to reach its components. What both editions share is
 * forwarded to a TWindowComponents held by reference, while this edition's timers and tray icons
 * are members and exist as soon as the object does. The three menu items are different: they are
 * pointers, empty until TfmMain::BuildMainMenu adds the items to the shared popup menu, so their
 * accessors must not be called before that.
 */
#pragma once
// The components on the full edition's form: those both editions place
// (window/WindowComponents.h) and this edition's own menu items, timers
// and tray icons.

#include "Settings.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/TrayIcon.h"
#include "window/WindowComponents.h"

#include <array>

namespace unMain {

using TPresetTrayIcons = std::array<vcl::TTrayIcon, PresetCount>;

class TMainComponents {
public:
    // Keeps only the reference, so the shared components must outlive this object.
    explicit TMainComponents(window::TWindowComponents& shared) : FShared(shared) {}
    TMainComponents(const TMainComponents&) = delete;
    TMainComponents& operator=(const TMainComponents&) = delete;

    // Both editions'.
    vcl::TForm& Form() const { return FShared.Form(); }
    vcl::TPopupMenu& MainMenu() const { return FShared.MainMenu(); }
    vcl::TMenuItem& miMinimize() const { return FShared.miMinimize(); }
    vcl::TMenuItem& miMute() const { return FShared.miMute(); }
    vcl::TMenuItem& miMixer() const { return FShared.miMixer(); }
    vcl::TMenuItem& miAbout() const { return FShared.miAbout(); }
    vcl::TMenuItem& miExit() const { return FShared.miExit(); }
    vcl::TTimer& tmDoubleClick() const { return FShared.tmDoubleClick(); }
    vcl::TTrayIcon& TrayIcon() const { return FShared.TrayIcon(); }

    // This edition's.
    vcl::TMenuItem& miOptions() const { return *FOptions; }
    vcl::TMenuItem& Multimedia1() const { return *FMultimedia; }
    vcl::TMenuItem& Help1() const { return *FHelp; }
    // The parts held by value come in const and non-const pairs; the shared ones need one accessor
    // each, since const does not reach through a reference.
    vcl::TTimer& tmStartUp() { return FStartUp; }
    const vcl::TTimer& tmStartUp() const { return FStartUp; }
    vcl::TTimer& tmIdleMin() { return FIdleMin; }
    const vcl::TTimer& tmIdleMin() const { return FIdleMin; }
    vcl::TTimer& tmIndicator() { return FIndicator; }
    const vcl::TTimer& tmIndicator() const { return FIndicator; }
    TPresetTrayIcons& rxtiPreset() { return FPresets; }
    const TPresetTrayIcons& rxtiPreset() const { return FPresets; }
    vcl::TTrayIcon& rxtiAdjust() { return FAdjust; }
    const vcl::TTrayIcon& rxtiAdjust() const { return FAdjust; }

private:
    friend class TfmMain; // builds the menu
    window::TWindowComponents& FShared;
    // Set once by BuildMainMenu; the accessors dereference without a check.
    vcl::TMenuItem* FOptions = nullptr;
    vcl::TMenuItem* FMultimedia = nullptr;
    vcl::TMenuItem* FHelp = nullptr;
    vcl::TTimer FStartUp;
    vcl::TTimer FIdleMin;
    vcl::TTimer FIndicator;
    // Index 0 belongs to preset 1.
    TPresetTrayIcons FPresets;
    vcl::TTrayIcon FAdjust;
};

} // namespace unMain
