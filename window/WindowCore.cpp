// The window both editions are: building and wiring its shared parts, the
// pointer and paint forwarded to them, mute and the mixer's changes.

#include "WindowCore.h"

#include "FormEvents.h"
#include "Launch.h"
#include "Layout.h"
#include "StartFailure.h"
#include "TrayFallback.h"
#include "platform/shell/HelpViewer.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/VirtualKeys.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace window {
namespace {

constexpr const char* MinimizeCaption = "Minimize";
constexpr const char* RestoreCaption = "Restore";

// The edition's actions, with the Minimize button hiding the window.
TInteractionActions WithMinimize(TInteractionActions actions, TWindowCore& window) {
    // An edition that brings its own Minimize keeps it. The lambda holds a reference to the
    // window, which is still under construction here, so it must not be called before the
    // constructor is done.
    if (!actions.Minimize) actions.Minimize = [&window] { window.MinimizeToTray(); };
    return actions;
}

} // namespace

// Members are built in the order the header declares them, so the mixer stands before the
// controller that uses it, and the controller before the display that reads its state. The
// callbacks handed out here reach members built later, such as FAccessible and FTrayPictures, so
// they may run only once those exist.
TWindowCore::TWindowCore(vcl::TApplication& application, mm::TMixerSystem& mixers,
                         const TWindowEdition& edition, TInteractionActions actions)
    : FApplication(application), FMixers(mixers), FMixer(mixers),
      FController(FMixer, [this](const TStateChange& change) { StateChanged(change); }),
      FSkin(edition.Skin), FDisplay(FSkin, FController.State(), MakeDisplayHost(), edition.Display),
      FInteraction(application, C.Form(), FController, FDisplay, edition.Interaction,
                   WithMinimize(std::move(actions), *this)),
      FTrayClicks(C.tmDoubleClick(),
                  [this](bool doubleClick) {
                      if (doubleClick)
                          TrayDoubleClick();
                      else
                          TraySingleClick();
                  }),
      FAccessible(C.Form(), FInteraction, FController, FDisplay, edition.Interaction.Regions),
      FEdition(edition) {
    C.Form().SetCaption(edition.Caption);
    FDisplay.SetIdleText(IdleIndicatorText);
    // Loaded in the body, when every member a change is passed on to exists. The derived edition
    // does not exist yet: a change announced now reaches this class's own FollowState and
    // TrayDesign, not the edition's overrides. The mixer's events are wired afterwards, so they do
    // not reach the controller during the load.
    FController.Load();
    WireComponents();
}

TWindowCore::~TWindowCore() {
    // FMixer is declared before FController and so is destroyed after it. Cleared handlers keep a
    // late mixer event from calling a controller that is already gone.
    FMixer.OnControlChange = {};
    FMixer.OnDeviceChange = {};
    FMixer.OnOutputChange = {};
}

// The callbacks are matched by position: repaint all, repaint a rectangle, show the muted or
// original tray icon, report a new indicator text to the edition, and report it to the assistive
// tools.
TDisplayHost TWindowCore::MakeDisplayHost() {
    return {[this] { C.Form().Repaint(); },
            [this](const gfx::TRect& r) { C.Form().RepaintRect(r); },
            [this](bool muted) {
                if (muted)
                    ShowMutedTrayIcon();
                else
                    ShowOriginalTrayIcon();
            },
            [this] { IndicatorTextChanged(); }, [this] { FAccessible.IndicatorChanged(); }};
}

void TWindowCore::WireComponents() {
    vcl::TForm& form = C.Form();
    form.SetPopupMenu(&C.MainMenu());
    WireFormEvents(form, *this);
    form.OnClose = [this] { FApplication.Terminate(); };
    // Where there is no tray the window comes back from the taskbar.
    form.OnRestore = [this] { WindowRestored(); };
    FMixer.OnControlChange = [this](vcl::TComponent* sender,
                                    cmpMidiMixer::TMixerControlType control) {
        MixerControlChange(sender, control);
    };
    FMixer.OnDeviceChange = [this](vcl::TComponent*) { FController.MixerDeviceChange(); };
    FMixer.OnOutputChange = [this](vcl::TComponent*) { FController.MixerOutputChange(); };

    C.tmDoubleClick().OnTimer = [this] { tmDoubleClickTimer(); };
    C.TrayIcon().SetHint(ProgramName);
    C.TrayIcon().SetPopupMenu(&C.MainMenu());
    C.TrayIcon().OnClick = [this](vcl::TMouseButton b, int x, int y) { TrayIconClick(b, x, y); };
    // The double-click event goes into the same counter as a plain click, where it finds the timer
    // running and marks the pair as double.
    C.TrayIcon().OnDblClick = [this] { TrayIconDblClick(); };
    C.TrayIcon().OnWheel = [this](int delta) { FInteraction.TrayIconWheel(delta); };
}

// Fills the item pointers that miMinimize, miMute and miMixer dereference. They are null until
// then, so this must run before the window is hidden or restored, as both set the caption of the
// Minimize item.
void TWindowCore::BuildMenuTop() {
    C.FMinimize = &C.FMainMenu.Add(MinimizeCaption, [this] { miMinimizeClick(); });
    C.FMainMenu.Add("-");
    C.FMute = &C.FMainMenu.Add("Mute", [this] { miMuteClick(); });
    C.FMixer = &C.FMainMenu.Add(DefaultPopupMenuName, [this] { miMixerClick(); });
}

void TWindowCore::BuildMenuBottom() {
    C.FAbout = &C.FMainMenu.Add("About...", [this] { miAboutClick(); });
    C.FMainMenu.Add("-");
    C.FExit = &C.FMainMenu.Add("Exit", [this] { miExitClick(); });
}

// The display follows first, so the assistive tools and the edition's hook run when it has already
// taken in the change.
void TWindowCore::StateChanged(const TStateChange& change) {
    FDisplay.StateChanged(change);
    FAccessible.StateChanged(change);
    FollowState(change);
}

bool TWindowCore::SoundCardFound(bool found) {
    if (!found) EndForNoSoundCard(FApplication, FEdition.Caption);
    return found;
}

void TWindowCore::WireApplication() {
    FApplication.OnHint = [this] { FInteraction.ApplicationHint(); };
    FApplication.OnMinimize = [this] { ApplicationMinimize(); };
    UseHelpPages(FApplication, FEdition.HelpName);
}

void TWindowCore::ShapeWindow() {
    C.Form().SetClientSize(WindowWidth, WindowHeight);
    C.Form().SetRegion(WindowRegion());
}

bool TWindowCore::TrayFound() {
    if (vcl::TTrayIcon::TrayAvailable()) return true;
    std::fprintf(stderr, "%s: %s\n", FEdition.Caption, NoTrayMessage);
    FDisplay.SetIndicatorText(NoTrayText);
    return false;
}

void TWindowCore::FormPaint(vcl::TRect rect, vcl::TPaintCanvas& canvas) {
    PaintBuffer(FDisplay.Buffer(), rect, canvas);
    // Once the picture is on its way to the screen.
    if (FAfterFirstPicture) FFirstPictureShown.Request();
}

void TWindowCore::AfterFirstPicture(std::function<void()> steps) {
    // Long enough for a window's first picture on a busy desktop, short
    // beside the moment a person looks for the tray icon.
    constexpr auto LatestWait = std::chrono::milliseconds(250);
    // Stored before the wait starts, because the posted call runs whatever it finds here.
    // Whichever comes first, a paint's request or the 250 ms limit, empties the function, so the
    // steps run once.
    FAfterFirstPicture = std::move(steps);
    FFirstPictureShown.RequestAfter(LatestWait);
}

void TWindowCore::FormMouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    FInteraction.FormMouseDown(button, shift, x, y);
}

void TWindowCore::FormMouseMove(vcl::TShiftState shift, int x, int y) {
    FInteraction.FormMouseMove(shift, x, y);
}

void TWindowCore::FormMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    FInteraction.FormMouseUp(button, shift, x, y);
}

void TWindowCore::FormMouseLeave() {
    FInteraction.FormMouseLeave();
}

void TWindowCore::FormMouseWheel(int delta, int x, int y) {
    FInteraction.FormMouseWheel(delta, x, y);
}

void TWindowCore::FormKeyDown(int key) {
    if (key == vcl::VK_F1) HelpContents();
}

void TWindowCore::HelpContents() {
    FApplication.HelpCommand(shell::HELP_CONTENTS, HelpContentsData);
}

// Closing is never refused, so the controller is closed here without a way back.
bool TWindowCore::FormCloseQuery() {
    FController.Close();
    return true;
}

void TWindowCore::miExitClick() {
    C.Form().Close();
}

void TWindowCore::ToggleMute() {
    FController.ToggleMute();
}

void TWindowCore::miMuteClick() {
    ToggleMute();
}

// The sender and the control are dropped: the controller is told only that something changed.
void TWindowCore::MixerControlChange(vcl::TComponent*, cmpMidiMixer::TMixerControlType) {
    FController.MixerControlChange();
}

void TWindowCore::TrayIconClick(vcl::TMouseButton button, int x, int y) {
    // The middle button mutes at once, without waiting for a double click.
    if (button == vcl::TMouseButton::mbMiddle) {
        ToggleMute();
        return;
    }
    // Noted before the click is counted, so the place is known when the timer settles it. The
    // double-click event brings no place, so the one from the click before it stands.
    NoteTrayClick(x, y);
    FTrayClicks.TrayClick();
}

void TWindowCore::TrayIconDblClick() {
    FTrayClicks.TrayClick();
}

void TWindowCore::tmDoubleClickTimer() {
    FTrayClicks.tmDoubleClickTimer();
}

void TWindowCore::miMinimizeClick() {
    if (FHidden)
        RestoreFromTray();
    else
        MinimizeToTray();
}

// Adds the WindowHidden hook to the hiding itself. The application's own minimize event goes
// straight to ApplicationMinimize and does not call the hook.
void TWindowCore::MinimizeToTray() {
    ApplicationMinimize();
    WindowHidden();
}

void TWindowCore::ApplicationMinimize() {
    HideToTray(C.Form());
    // The caption and FHidden change together, here and in WindowRestored, because miMinimizeClick
    // goes by FHidden while the user goes by the caption. Both also change when the window went to
    // the taskbar.
    C.miMinimize().SetCaption(RestoreCaption);
    FHidden = true;
}

void TWindowCore::RestoreFromTray() {
    // Placed before it is shown, so the window does not appear at its old place and then jump.
    // Without a place from the edition the bounds stay untouched.
    if (const std::optional<TWindowPlace> place = RestorePlace())
        C.Form().SetBounds(place->Left, place->Top, WindowWidth, WindowHeight);
    C.Form().Show();
    C.Form().BringToFront();
    WindowRestored();
}

// Shared by the way back from the tray and the form's own OnRestore, so the menu is right after
// either.
void TWindowCore::WindowRestored() {
    C.miMinimize().SetCaption(MinimizeCaption);
    FHidden = false;
    WindowShown();
}

void TWindowCore::ShowMutedTrayIcon() {
    // The muted flag is passed twice: the inner call lets an edition choose another design for the
    // muted look, the outer one picks the muted picture of it.
    C.TrayIcon().SetIcon(FTrayPictures.Icon(true, TrayDesign(true)));
}

void TWindowCore::ShowOriginalTrayIcon() {
    C.TrayIcon().SetIcon(FTrayPictures.Icon(false, TrayDesign(false)));
}

void TWindowCore::miMixerClick() {
    LaunchApplication();
}

void TWindowCore::LaunchApplication() {
    // The namespace is needed: the bare name would find this member, which takes no command.
    window::LaunchApplication(LaunchCommand());
}

void TWindowCore::miAboutClick() {
    // Disabled until ShowAboutBox returns, so the menu cannot open a second box meanwhile.
    C.miAbout().SetEnabled(false);
    ShowAboutBox();
    C.miAbout().SetEnabled(true);
}

} // namespace window
