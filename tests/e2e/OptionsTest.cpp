// "Options..." on the desktop: opened from the window's menu with the
// keyboard, read and driven through the accessibility bus as an assistive
// tool would, and checked on the screen and in the settings file.

#include "KorvaneOnDesktop.h"

#include "OptionsDriver.h"
#include "Wait.h"

#include <filesystem>

namespace e2e {
namespace {

// Each test takes a picture or picks a path, opens the dialog through the window's menu, works its
// controls by accessible role and name, and then polls the screen or the stored colours until they
// agree. The fixture's helpers pass every step to a driver bound to the running program's process
// id. OpenOptions has to come before the other helpers, because they look for controls inside a
// dialog that is already open. Steps that close a dialog also wait until it is gone, so the next
// step cannot meet it half closed.
constexpr const char* ColourDialog = "Select Color";
constexpr const char* SaveDialog = "Save Korvane color scheme file";
constexpr const char* OpenDialog = "Open Korvane color scheme file";
constexpr const char* DefaultBackground = "dword:00c0c0c0";
// The window below its indicator, whose text follows the pointer.
constexpr TRect BelowIndicator{0, 28, WindowWidth, WindowHeight - 28};

class OptionsOnDesktop : public KorvaneOnDesktop {
protected:
    // Before the program starts, which then shows its controls on it.
    support::TAccessibilityBus Bus{Folder.Path()};

    // A failed step is fatal only inside the driver's own function: the failure is recorded, but
    // the test body carries on with its next line.
    void Drive(const std::vector<std::string>& command) const {
        TOptionsDriver(Korvane->Pid()).Drive(command);
    }
    void In(const std::string& window, const std::vector<std::string>& command) const {
        TOptionsDriver(Korvane->Pid()).In(window, command);
    }
    void OpenOptions() const {
        ChooseMenuEntry(OptionsMenuEntry);
        TOptionsDriver(Korvane->Pid()).WaitForOptions();
    }

    // The colour dialog opens on top of the options, which stay open afterwards. The channels are
    // 0 to 255 and are set one at a time before OK.
    void ChooseBackground(int red, int green, int blue) const {
        In(OptionsDialog, {"click", "push button", "Background"});
        In(ColourDialog, {"set-value", "Red:", std::to_string(red)});
        In(ColourDialog, {"set-value", "Green:", std::to_string(green)});
        In(ColourDialog, {"set-value", "Blue:", std::to_string(blue)});
        In(ColourDialog, {"click", "push button", "OK"});
        Drive({"gone", "dialog", ColourDialog});
    }

    void ChooseFile(const std::string& dialog, const std::string& path,
                    const std::string& button) const {
        In(dialog, {"set-text", "File name:", path});
        In(dialog, {"click", "push button", button});
        Drive({"gone", "dialog", dialog});
    }

    void Close(const std::string& button) const { TOptionsDriver(Korvane->Pid()).Close(button); }

    // A missing value reads as an empty string, so polls can call this before the program has
    // stored anything.
    std::string Colour(const std::string& name) const {
        const auto values = ColorsValues();
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    }
};

TEST_F(OptionsOnDesktop, APreviewedColourIsUndoneByCancelOnScreenAndInTheFile) {
    // Taken before the dialog opens, as the reference for both the preview and the return after
    // Cancel.
    const TPicture before = Grab(BelowIndicator);
    OpenOptions();
    ChooseBackground(0, 128, 128);
    EXPECT_TRUE(support::WaitUntil([&] { return !(Grab(BelowIndicator) == before); }, ReactTimeout))
        << "the preview does not show the colour";
    // Colours are stored with blue in the high byte and red in the low one: red 0, green 128, blue
    // 128 gives 00, 80, 80, 00, hence 00808000.
    EXPECT_TRUE(
        support::WaitUntil([&] { return Colour("FBkgColor") == "dword:00808000"; }, ReactTimeout))
        << "the previewed colour is not stored";
    Close("Cancel");
    EXPECT_TRUE(support::WaitUntil([&] { return Grab(BelowIndicator) == before; }, ReactTimeout))
        << "Cancel does not bring the window back";
    EXPECT_TRUE(
        support::WaitUntil([&] { return Colour("FBkgColor") == DefaultBackground; }, ReactTimeout));
}

TEST_F(OptionsOnDesktop, TheCornerGradientChosenWithOkShowsAndIsStored) {
    const TPicture dial = Grab(support::KorvaneDial);
    OpenOptions();
    In(OptionsDialog, {"click", "radio button", "Corner"});
    Close("OK");
    // Looked at only after OK has closed the dialog, so this shows that the choice outlasts it.
    EXPECT_TRUE(
        support::WaitUntil([&] { return !(Grab(support::KorvaneDial) == dial); }, ReactTimeout))
        << "the dial does not change";
    EXPECT_TRUE(support::WaitUntil([&] { return Colour("FGradientType") == "dword:00000002"; },
                                   ReactTimeout));
}

// A gradient chosen without the mouse previews at once, as a click does:
// through the accessibility bus (a radio button's one action, "Toggle"), or
// with the Space key on the focused button.
struct TToggleCase {
    const char* Name;
    const char* Gradient;
    bool SpaceKey;
};

class GradientToggle : public OptionsOnDesktop,
                       public ::testing::WithParamInterface<TToggleCase> {};

TEST_P(GradientToggle, PreviewsAtOnceAndCancelTakesItBack) {
    const TPicture dial = Grab(support::KorvaneDial);
    OpenOptions();
    if (GetParam().SpaceKey) {
        // Focus only places the keyboard; the key itself comes from xdotool as real input, which
        // goes to whatever holds the focus.
        In(OptionsDialog, {"focus", "radio button", GetParam().Gradient});
        ASSERT_TRUE(support::RunProgram({"xdotool", "key", "space"}));
    } else {
        In(OptionsDialog, {"click", "radio button", GetParam().Gradient});
    }
    EXPECT_TRUE(
        support::WaitUntil([&] { return !(Grab(support::KorvaneDial) == dial); }, ReactTimeout))
        << "the dial does not change while the dialog is open";
    Close("Cancel");
    EXPECT_TRUE(
        support::WaitUntil([&] { return Grab(support::KorvaneDial) == dial; }, ReactTimeout))
        << "Cancel does not bring the dial back";
}

INSTANTIATE_TEST_SUITE_P(Ways, GradientToggle,
                         ::testing::Values(TToggleCase{"AccessibleToggle", "Corner", false},
                                           TToggleCase{"SpaceKey", "Linear", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OptionsOnDesktop, ASavedSchemeLoadsBackThroughTheFileDialog) {
    // Given without an extension, so finding the file with .kvt below proves that saving added it.
    const std::string file = Folder.Path() + "/saved";
    OpenOptions();
    In(OptionsDialog, {"click", "push button", "Random"});
    // Any stored background ends this wait, as the random colour cannot be known beforehand.
    ASSERT_TRUE(support::WaitUntil([&] { return Colour("FBkgColor") != ""; }, ReactTimeout))
        << "Random is not previewed";
    In(OptionsDialog, {"set-text", "Scheme name", "Saved"});
    // The whole set is kept, so the comparison after loading covers each stored colour and not
    // just the background.
    const auto randomColours = ColorsValues();
    In(OptionsDialog, {"click", "push button", "Save"});
    ChooseFile(SaveDialog, file, "Save");
    ASSERT_TRUE(std::filesystem::exists(file + ".kvt")) << "no file with the scheme extension";
    EXPECT_EQ(std::filesystem::file_size(file + ".kvt"), 340u);

    // Moves the colours away from the saved ones first; without this the check after Load would
    // pass even if loading did nothing.
    In(OptionsDialog, {"click", "push button", "Defaults"});
    EXPECT_TRUE(
        support::WaitUntil([&] { return Colour("FBkgColor") == DefaultBackground; }, ReactTimeout));
    In(OptionsDialog, {"click", "push button", "Load"});
    ChooseFile(OpenDialog, file + ".kvt", "Open");
    EXPECT_TRUE(support::WaitUntil([&] { return ColorsValues() == randomColours; }, ReactTimeout))
        << "the loaded scheme is not the saved one";
    Close("OK");
    // The scheme name is read after the program has ended, unlike the colours, which are polled
    // while it runs. The stored text includes its quotes.
    Korvane->Stop(ShowTimeout);
    EXPECT_EQ(MainKeyValues()["FSchemeName"], "\"Saved\"");
}

} // namespace
} // namespace e2e
