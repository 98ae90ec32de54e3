// The free edition's window on Qt's offscreen platform and a simulated
// sound card: what the pointer names, what the right button does, its tray
// and launch, and that it never touches a settings file.

#include "free/unMain.h"
#include "platform/mmsystem/SimulatedMixer.h"
#include "platform/registry/HivePath.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/VirtualKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace freetest {
namespace {

using namespace korvanefree::unMain;
namespace fs = std::filesystem;

// The simulated card, without its tone controls when asked.
mm::TSimDeviceSpec Card(bool withTone) {
    // Treble and bass are left out together, which is the card the "NA" texts in the hover test
    // need.
    return withTone ? mm::SimulatedSoundCard()
                    : mm::SimulatedSoundCardWithout(
                          {mm::MIXERCONTROL_CONTROLTYPE_TREBLE, mm::MIXERCONTROL_CONTROLTYPE_BASS});
}

// Sets up the surroundings first and the window last: a simulated card, an empty folder for the
// settings, and a responder that answers every message box. Tests then act through the window's
// handlers and read the result from the card, the indicator or Messages.
class FreeWindow : public ::testing::Test {
protected:
    // The default argument makes this the default constructor TEST_F needs, with the tone controls
    // present.
    explicit FreeWindow(bool withTone = true) : FreeWindow(std::vector{Card(withTone)}) {}
    explicit FreeWindow(std::vector<mm::TSimDeviceSpec> cards) : System(std::move(cards)) {
        std::string pattern = (fs::temp_directory_path() / "korvane-free-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's in place, so it needs the string's
        // own writable buffer.
        Folder = ::mkdtemp(pattern.data());
        // Where the full edition would keep its settings.
        registry::SetHivePath(Folder / "registry.reg");
        // Boxes are recorded and answered with OK at once, so no test waits for a user. The lambda
        // holds this fixture's address, which is why the destructor has to take it out again.
        vcl::SetMessageResponder([this](const vcl::TMessage& message) {
            Messages.push_back(message.Text);
            return vcl::TModalResult::mrOk;
        });
        // The application is one object shared by all tests, so a hint left by an earlier window
        // would still be there.
        vcl::TApplication::Instance()->SetHint("");
        // Comes after the responder and the hive path, because the window can already report
        // something while it is being constructed.
        Window = std::make_unique<TfmMain>(*vcl::TApplication::Instance(), System);
    }
    ~FreeWindow() override {
        // The window goes while its card, responder and hive path are still in place, so whatever
        // closing it does stays within the test.
        Window.reset();
        vcl::SetMessageResponder({});
        registry::SetHivePath({});
        std::error_code ignored;
        // The error_code form is used because the plain one can throw, and an exception leaving a
        // destructor ends the program.
        fs::remove_all(Folder, ignored);
    }

    // Reads the speaker line of device 0 from the simulated card itself, not from what the window
    // shows. Volume gives two values, mute one.
    std::vector<std::uint32_t> Device(std::uint32_t controlType) const {
        return System.DeviceValues(
            0, System.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, controlType));
    }
    const std::string& Indicator() const { return Window->Display().IndicatorText(); }

    fs::path Folder;
    mm::TSimulatedMixerSystem System;
    std::vector<std::string> Messages;
    std::unique_ptr<TfmMain> Window;
};

class FreeWindowWithoutTone : public FreeWindow {
protected:
    FreeWindowWithoutTone() : FreeWindow(false) {}
};

TEST_F(FreeWindow, F1WithoutItsHelpPagesSaysWhichPageItCannotShow) {
    // Nothing beside this test program, nor under share/KorvaneFree/help.
    Window->FormKeyDown(vcl::VK_F1);
    // The whole text is compared, with "\n\r" in just that order between the sentence and its
    // reason.
    EXPECT_EQ(Messages, std::vector<std::string>{
                            "Can't open the help page " + vcl::TApplication::ExeFolder() +
                            "help/index.html\n\rThe specified file was not found"});
}

// Uses no fixture, since the window must live only while standard error is captured. Its responder
// is therefore set and removed by hand.
TEST(FreeWindowWithoutACard, SaysSoInTheBoxAndOnStandardErrorAndEndsWithCodeOne) {
    mm::TSimulatedMixerSystem none(std::vector<mm::TSimDeviceSpec>{});
    // Takes away the wave output devices too, so neither a mixer nor an output is left to be
    // found.
    none.SetWaveOutDevices(0);
    std::vector<std::string> messages;
    vcl::SetMessageResponder([&](const vcl::TMessage& message) {
        messages.push_back(message.Text);
        return vcl::TModalResult::mrOk;
    });
    testing::internal::CaptureStderr();
    { TfmMain window(*vcl::TApplication::Instance(), none); }
    const std::string errors = testing::internal::GetCapturedStderr();
    vcl::SetMessageResponder({});
    EXPECT_EQ(messages, std::vector<std::string>{"Sound card not found"});
    // rfind with position 0 asks only whether the text starts this way, so further output after
    // the first line is allowed.
    EXPECT_EQ(errors.rfind("Korvane Free: Sound card not found\n", 0), 0u) << errors;
    EXPECT_TRUE(vcl::TApplication::Instance()->Terminated());
    EXPECT_EQ(vcl::TApplication::Instance()->ExitCode(), 1);
}

// The texts are compared with their padding, so "MUTE" needs nine spaces to fill its thirteen
// cells. DRAG is tried at three points, as it takes in more than one part of the window.
TEST_F(FreeWindowWithoutTone, HoveringNamesItsSixRegionsInThirteenCells) {
    const struct {
        int X, Y;
        const char* Text;
    } cases[] = {{39, 94, "VOLUME/BAL   "}, {40, 45, "TREBLE - NA  "}, {40, 52, "BASS - NA    "},
                 {70, 60, "MUTE         "}, {70, 7, "MINIMIZE     "},  {10, 65, "DRAG         "},
                 {25, 32, "DRAG         "}, {20, 18, "DRAG         "}};
    for (const auto& c : cases) {
        Window->FormMouseMove({}, c.X, c.Y);
        EXPECT_EQ(Indicator(), c.Text) << c.X << "," << c.Y;
    }
}

TEST_F(FreeWindow, RightButtonPressesMoveNothing) {
    const auto before = Device(mm::MIXERCONTROL_CONTROLTYPE_VOLUME);
    // The hover test names the point (70, 60) MUTE, so a right press treated like a left one could
    // show up in the mute value as well as in the volume.
    for (const auto& [x, y] : {std::pair{39, 124}, std::pair{70, 60}, std::pair{8, 45}}) {
        Window->FormMouseDown(vcl::TMouseButton::mbRight, {}, x, y);
        Window->FormMouseUp(vcl::TMouseButton::mbRight, {}, x, y);
    }
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_VOLUME), before);
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_MUTE), std::vector<std::uint32_t>{0});
}

TEST_F(FreeWindow, ALeftPressOnTheDialWritesAndShowsTheVolume) {
    Window->FormMouseDown(vcl::TMouseButton::mbLeft, {}, 39, 62);
    Window->FormMouseUp(vcl::TMouseButton::mbLeft, {}, 39, 62);
    // Both channels get the same value. On the mixer's scale of 0 to 65535, 64974 is 99.1 percent,
    // which the indicator shows as 99.
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_VOLUME),
              (std::vector<std::uint32_t>{64974, 64974}));
    EXPECT_EQ(Indicator(), "VOLUME 99    ");
}

// A click is settled only when the double-click timer runs out, so the test calls the timer's
// handler itself instead of waiting. The menu caption tells the state: "Restore" while the window
// is in the tray, "Minimize" while it is shown.
TEST_F(FreeWindow, ASingleTrayClickShowsAndADoubleClickLaunchesTheMixer) {
    window::TWindowComponents& c = Window->Components();
    Window->MinimizeToTray();
    EXPECT_EQ(c.miMinimize().Caption(), "Restore");
    c.TrayIcon().Click(vcl::TMouseButton::mbLeft, 0, 0);
    Window->tmDoubleClickTimer();
    EXPECT_EQ(c.miMinimize().Caption(), "Minimize");
    c.TrayIcon().Click(vcl::TMouseButton::mbLeft, 0, 0);
    Window->tmDoubleClickTimer();
    EXPECT_EQ(c.miMinimize().Caption(), "Minimize") << "a single click never hides";

    // No desktop mixer on the test's path: the double click says why.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", Folder.c_str(), 1);
    // A double click arrives as a click followed by DblClick, and PATH names only the test's own
    // folder by now, so the launch cannot succeed.
    c.TrayIcon().Click(vcl::TMouseButton::mbLeft, 0, 0);
    c.TrayIcon().DblClick();
    Window->tmDoubleClickTimer();
    ::setenv("PATH", path.c_str(), 1);
    // One message means one attempt to launch, and none from the single clicks before. PATH is
    // already restored at this point, because a failing ASSERT leaves the test at once.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Can't execute SNDVOL32.EXE\n\rThe specified file was not found");
    EXPECT_EQ(c.tmDoubleClick().Interval(), 500);
}

TEST_F(FreeWindow, TheWheelAndTheMiddleButtonWorkHereToo) {
    window::TWindowComponents& c = Window->Components();
    // Gives the volume a known start from outside the window, so the steps below can be checked as
    // exact numbers.
    System.ChangeByOtherProgram(0,
                                System.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                                                 mm::MIXERCONTROL_CONTROLTYPE_VOLUME),
                                {20000, 20000});
    // One notch of 120 adds 1424 to each channel, from 20000 to 21424. The notch back over the
    // window, at the point hovering names VOLUME/BAL, must take off exactly as much.
    c.TrayIcon().Wheel(120);
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_VOLUME),
              (std::vector<std::uint32_t>{21424, 21424}));
    Window->FormMouseWheel(-120, 39, 94);
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_VOLUME),
              (std::vector<std::uint32_t>{20000, 20000}));
    c.TrayIcon().Click(vcl::TMouseButton::mbMiddle, 0, 0);
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_MUTE), std::vector<std::uint32_t>{1});
    EXPECT_FALSE(c.tmDoubleClick().Enabled()) << "the middle button counted as a click";
}

TEST_F(FreeWindow, NeverTouchesASettingsFile) {
    Window->FormMouseDown(vcl::TMouseButton::mbLeft, {}, 39, 62);
    Window->FormMouseUp(vcl::TMouseButton::mbLeft, {}, 39, 62);
    Window->ToggleMute();
    // The window is destroyed before the folder is looked at, so that anything written on closing
    // would be found as well.
    Window.reset();
    EXPECT_TRUE(fs::is_empty(Folder));
}

} // namespace
} // namespace freetest
