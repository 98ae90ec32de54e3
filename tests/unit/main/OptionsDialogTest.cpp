// "Options..." end to end on the offscreen platform: the dialog is filled
// from the window, a responder acts on it by control name as a person would,
// and the window and the settings file show what OK, Cancel and the preview
// did.

#include "WindowFixture.h"

#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ColorPanel.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/CommonDialogs.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Pages.h"

#include <cstdlib>
#include <functional>

namespace windowtest {
namespace {

// A colour keeps red in its lowest byte and blue in its third, so this one is stored as 00808000
// in the settings file.
const gfx::TColor Teal = gfx::RGB(0, 128, 128);

// The constructor does not start the window, so a test can write a settings file first and then
// call Start.
class OptionsDialog : public WindowFixture {
protected:
    explicit OptionsDialog(std::vector<mm::TSimDeviceSpec> devices = {mm::SimulatedSoundCard()})
        : WindowFixture(std::move(devices)) {}
    // The responders are set for the whole process and refer to the test's own objects, so they
    // are cleared before the next test can meet them.
    ~OptionsDialog() override {
        vcl::SetDialogResponder({});
        vcl::SetColorDialogResponder({});
    }

    // Opens the dialog, lets `act` work on it, then closes it with `close`
    // (a button's name) unless `act` did.
    void Open(const std::function<void(vcl::TDialogForm&)>& act, const std::string& close) {
        // Runs inside miOptionsClick, while the dialog is open. This is why it can capture by
        // reference and why the results can be checked as soon as Open returns.
        vcl::SetDialogResponder([&](vcl::TDialogForm& form) {
            ++Openings;
            // The menu item is disabled while the dialog is up, so it cannot be opened a second
            // time.
            EXPECT_FALSE(Window->Components().miOptions().Enabled());
            EXPECT_TRUE(Window->ModalDialogActive());
            act(form);
            // Skipped if `act` has already closed the dialog, as a second click would act on a
            // closed form.
            if (form.Showing()) Find<vcl::TButton>(form, close).Click();
        });
        Window->miOptionsClick();
        vcl::SetDialogResponder({});
    }

    // Throws with the name that was looked for, so a renamed control ends the test with a clear
    // message and not with a null pointer.
    template <class T> static T& Find(vcl::TDialogForm& form, const std::string& name) {
        T* control = form.Find<T>(name);
        if (!control) throw std::runtime_error("no control " + name);
        return *control;
    }
    // Clicks the box, so its handlers run as they do for a person. It flips the state: whether it
    // ticks or unticks depends on how the box stood.
    static void Tick(vcl::TDialogForm& form, const std::string& name) {
        Find<vcl::TCheckBox>(form, name).Click();
    }

    int Openings = 0;
};

// Run with preview on and off, since with preview Cancel puts the old scheme back and that must
// not leave a trace in the file. Tray icon design 2 is not the default, so a dialog that fell back
// to defaults would be noticed.
TEST_F(OptionsDialog, CancelWithoutTouchingChangesAndWritesNothing) {
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview on" : "preview off");
        WriteHive(
            "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" + std::string(MainKey) +
            "]\n\"Preview\"=dword:0000000" + (preview ? "1" : "0") +
            "\n\"OptionsPage\"=dword:00000000\n\"ColorSchemePath\"=\"\"\n\n[HKEY_LOCAL_MACHINE\\" +
            std::string(ColorsKey) +
            "]\n\"FTrayIconOriginal\"=dword:00000002\n\"FGradientType\"=dword:00000000\n");
        Start();
        const window::TColourScheme scheme = Window->Scheme();
        const std::string before = ReadHive();
        Open([](vcl::TDialogForm&) {}, "btCancel");
        EXPECT_EQ(ReadHive(), before);
        EXPECT_EQ(Window->Scheme(), scheme);
        EXPECT_EQ(Window->Settings().FTrayIconOriginal, 2);
        EXPECT_FALSE(Window->ModalDialogActive());
        EXPECT_TRUE(Window->Components().miOptions().Enabled());
        // Closes this round's window before the next round writes its own file; a window stores
        // its settings on shutdown and would otherwise mix the two.
        Window.reset();
    }
}

// Preview is on when nothing is stored. The previewed colour reaches the settings file as well as
// the window, so Cancel has to undo both.
TEST_F(OptionsDialog, WithPreviewAColourShowsAtOnceAndCancelBringsTheOldOneBack) {
    Start();
    const gfx::TColor old = Window->Scheme().FBkgColor;
    // Answers the colour dialog with teal, whatever colour it was opened with.
    vcl::SetColorDialogResponder([](gfx::TColor) { return Teal; });
    Open(
        [&](vcl::TDialogForm& form) {
            Find<vcl::TButton>(form, "btBackground").Click();
            EXPECT_EQ(Window->Scheme().FBkgColor, Teal);
            EXPECT_NE(ReadHive().find("\"FBkgColor\"=dword:00808000"), std::string::npos);
        },
        "btCancel");
    EXPECT_EQ(Window->Scheme().FBkgColor, old);
    EXPECT_NE(ReadHive().find("\"FBkgColor\"=dword:00c0c0c0"), std::string::npos) << ReadHive();
}

TEST_F(OptionsDialog, WithoutPreviewRandomChangesOnlyTheDialogUntilOk) {
    Start();
    const window::TColourScheme before = Window->Scheme();
    Open(
        [&](vcl::TDialogForm& form) {
            // Preview starts ticked, so this turns it off.
            Tick(form, "cbPreview");
            Find<vcl::TButton>(form, "Button1").Click();
            EXPECT_EQ(Window->Scheme(), before);
            EXPECT_EQ(Find<vcl::TEdit>(form, "edSchemeName").Text(), "Random");
        },
        "btOK");
    EXPECT_NE(Window->Scheme(), before);
    EXPECT_EQ(Window->Settings().FSchemeName, "Random");
}

// Starts with preview off so that the tick turns it on. The tick alone pushes nothing; the next
// change made through the dialog does.
TEST_F(OptionsDialog, TickingPreviewAloneChangesNothingTheNextChangePushesTheScheme) {
    Start();
    WriteHive(ReadHive() + "\n[HKEY_LOCAL_MACHINE\\" + std::string(MainKey) +
              "]\n\"Preview\"=dword:00000000\n\"OptionsPage\"=dword:00000000\n");
    Window.reset();
    Start();
    const window::TColourScheme before = Window->Scheme();
    Open(
        [&](vcl::TDialogForm& form) {
            // Setting a panel's colour directly is not a change the dialog reacts to, so the
            // window would not hear of it even with preview on.
            Find<vcl::TColorPanel>(form, "pnBkg").SetColor(Teal);
            Tick(form, "cbPreview");
            EXPECT_EQ(Window->Scheme(), before) << "ticking Preview pushed the scheme";
            auto& slider = Find<vcl::TColorPanel>(form, "pnSlider");
            // Drops the slider panel on the highlight panel, which takes over its colour. This is
            // the first change since preview was ticked, so the teal set before goes to the window
            // along with it.
            Find<vcl::TColorPanel>(form, "pnHigh").DragDrop(slider);
            EXPECT_EQ(Window->Scheme().FBkgColor, Teal) << "the whole scheme comes along";
            EXPECT_EQ(Window->Scheme().FHighColor, before.FSliderColor);
        },
        "btCancel");
    EXPECT_EQ(Window->Scheme(), before);
}

// Preview is on here, yet a name is not previewed as a colour is: it stays in the dialog until OK.
// The first round also shows that Cancel drops it.
TEST_F(OptionsDialog, ATypedNameReachesTheWindowOnlyAfterOk) {
    Start();
    Open(
        [&](vcl::TDialogForm& form) {
            Find<vcl::TEdit>(form, "edSchemeName").SetText("Dusk");
            EXPECT_EQ(Window->Settings().FSchemeName, "");
        },
        "btCancel");
    EXPECT_EQ(Window->Settings().FSchemeName, "");
    Open([&](vcl::TDialogForm& form) { Find<vcl::TEdit>(form, "edSchemeName").SetText("Dusk"); },
         "btOK");
    EXPECT_EQ(Window->Settings().FSchemeName, "Dusk");
}

// Setting the colour leaves the window as it was. The drop then counts as a change although source
// and target are the same panel, so it is the drop that carries teal to the window.
TEST_F(OptionsDialog, APanelDroppedOnItselfKeepsItsColourAndStillPreviews) {
    Start();
    const gfx::TColor old = Window->Scheme().FBkgColor;
    Open(
        [&](vcl::TDialogForm& form) {
            auto& background = Find<vcl::TColorPanel>(form, "pnBkg");
            background.SetColor(Teal);
            EXPECT_EQ(Window->Scheme().FBkgColor, old);
            background.DragDrop(background);
            EXPECT_EQ(background.Color(), Teal);
            EXPECT_EQ(Window->Scheme().FBkgColor, Teal);
        },
        "btOK");
}

// The stored value makes the dialog open with muting selected. Typing a program then moves the
// choice to launching without a click on the radio button, and OK stores both the choice and the
// command.
TEST_F(OptionsDialog, EditingTheLaunchTextsSelectsLaunching) {
    WriteHive("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" +
              std::string(MainKey) + "]\n\"FDoubleClickMute\"=dword:00000001\n");
    Start();
    Open(
        [&](vcl::TDialogForm& form) {
            EXPECT_TRUE(Find<vcl::TRadioButton>(form, "rbMute").Checked());
            Find<vcl::TEdit>(form, "edLaunchPath").SetText("pavucontrol");
            EXPECT_TRUE(Find<vcl::TRadioButton>(form, "rbLaunch").Checked());
        },
        "btOK");
    EXPECT_FALSE(Window->Settings().FDoubleClickMute);
    EXPECT_EQ(Window->Settings().FDefaultPopupMenuCommand, "pavucontrol");
    EXPECT_NE(ReadHive().find("\"DefaultPopupMenuCommand\"=\"pavucontrol\""), std::string::npos);
}

// Page 7 does not exist, so the dialog opens on page 0 and does not fail on the stored number. The
// page is remembered even though both rounds end with Cancel, as it is not one of the options
// Cancel takes back.
TEST_F(OptionsDialog, RemembersThePageAndOpensOnTheFirstForOneItDoesNotHave) {
    WriteHive("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" +
              std::string(MainKey) +
              "]\n\"OptionsPage\"=dword:00000007\n\"Preview\"=dword:00000001\n");
    Start();
    Open(
        [&](vcl::TDialogForm& form) {
            auto& pages = Find<vcl::TPageControl>(form, "pcOptions");
            EXPECT_EQ(pages.ActivePageIndex(), 0);
            pages.SetActivePageIndex(2);
            // Changing the page from code is not the same as a user's click, so the handler is
            // called by hand. An empty handler would throw if called, hence the check.
            if (pages.OnChange) pages.OnChange();
        },
        "btCancel");
    EXPECT_NE(ReadHive().find("\"OptionsPage\"=dword:00000002"), std::string::npos) << ReadHive();
    Open(
        [&](vcl::TDialogForm& form) {
            EXPECT_EQ(Find<vcl::TPageControl>(form, "pcOptions").ActivePageIndex(), 2);
        },
        "btCancel");
}

// An OK with no box changed must leave the preset icons alone. Ticking the third box then shows
// the icon at index 2 and not the first one, and the program's own tray icon stays.
TEST_F(OptionsDialog, PresetIconsAreTouchedOnlyWhenABoxChanged) {
    Start();
    Open([](vcl::TDialogForm&) {}, "btOK");
    for (const vcl::TTrayIcon& icon : Window->Components().rxtiPreset())
        EXPECT_FALSE(icon.Active());
    Open(
        [&](vcl::TDialogForm& form) {
            Find<vcl::TPageControl>(form, "pcOptions").SetActivePageIndex(2);
            Tick(form, "cbShowPresetIcon3");
        },
        "btOK");
    EXPECT_TRUE(Window->Components().TrayIcon().Active());
    EXPECT_TRUE(Window->Components().rxtiPreset()[2].Active());
    EXPECT_FALSE(Window->Components().rxtiPreset()[0].Active());
}

// The field is limited to 1 to 30 seconds: 45 becomes 30 and 0 becomes 1. Text without a number
// gives the lower limit, and 12 passes unchanged.
TEST_F(OptionsDialog, TheIdleFieldHoldsOneToThirtySeconds) {
    Start();
    const struct {
        const char* Typed;
        int Seconds;
    } cases[] = {{"45", 30}, {"0", 1}, {"abc", 1}, {"12", 12}};
    for (const auto& c : cases) {
        Open(
            [&](vcl::TDialogForm& form) {
                Find<vcl::TSpinEdit>(form, "SpinEdit2").SetText(c.Typed);
            },
            "btOK");
        EXPECT_EQ(Window->Settings().FIdleTime, c.Seconds) << c.Typed;
    }
}

// A box the user cannot see or reach still takes part when OK reads the dialog. It must hand back
// the value it was filled with, or an OK would quietly switch these settings off.
TEST_F(OptionsDialog, HiddenAndDisabledBoxesPassTheirSettingsThrough) {
    WriteHive("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" +
              std::string(MainKey) + "]\n\"FHideIfNotInUse\"=dword:00000001\n");
    Start();
    Open(
        [&](vcl::TDialogForm& form) {
            EXPECT_FALSE(Find<vcl::TCheckBox>(form, "cbHideIfNotInUse").Visible());
            EXPECT_FALSE(Find<vcl::TCheckBox>(form, "cbMinimizeintray").Enabled());
        },
        "btOK");
    EXPECT_TRUE(Window->Settings().FHideIfNotInUse);
    EXPECT_TRUE(Window->Settings().FMinimizeInTray);
}

// The boxes of what the window offers beyond the described options.
struct TBeyondBox {
    const char* Name;
    const char* Caption;
    // A pointer to the member, so one test can read whichever setting the box stands for.
    bool unMain::TSettings::*Field;
};

const TBeyondBox BeyondBoxes[] = {
    {"cbMediaKeys", "Volume keys", &unMain::TSettings::FMediaKeys},
    {"cbNotifyChanges", "Notify volume changes", &unMain::TSettings::FNotifyChanges},
};

// Each box is clicked three times, starting from off: with Cancel it stays off, with OK it goes
// on, and with OK again it goes off.
TEST_F(OptionsDialog, TheBeyondBoxesAreOnTheOptionsPageAndTakeEffectOnOk) {
    Start();
    for (const TBeyondBox& c : BeyondBoxes) {
        SCOPED_TRACE(c.Name);
        const auto tick = [&](vcl::TDialogForm& form) {
            Find<vcl::TPageControl>(form, "pcOptions").SetActivePageIndex(1);
            auto& box = Find<vcl::TCheckBox>(form, c.Name);
            EXPECT_EQ(box.Caption(), c.Caption);
            // The box must be filled from the window at each opening. The third round begins with
            // it ticked, so it would fail if the dialog opened with a fixed state.
            EXPECT_EQ(box.Checked(), Window->Settings().*c.Field);
            Tick(form, c.Name);
        };
        Open(tick, "btCancel");
        EXPECT_FALSE(Window->Settings().*c.Field);
        Open(tick, "btOK");
        EXPECT_TRUE(Window->Settings().*c.Field);
        Open(tick, "btOK");
        EXPECT_FALSE(Window->Settings().*c.Field);
    }
}

// The same dialog with a second sound card present, so that the choice of card has something to
// choose from.
class OptionsDialogWithTwoCards : public OptionsDialog {
protected:
    OptionsDialogWithTwoCards() : OptionsDialog(TwoSoundCards()) {}
    // Reads the speaker volume of a given device, to tell which of the two cards a click has
    // moved.
    std::vector<std::uint32_t> DeviceVolume(std::uint32_t device) const {
        return System.DeviceValues(
            device, System.ControlID(device, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                                     mm::MIXERCONTROL_CONTROLTYPE_VOLUME));
    }
    void ChooseCard(int index, const std::string& close) {
        Open(
            [&](vcl::TDialogForm& form) {
                Find<vcl::TPageControl>(form, "pcOptions").SetActivePageIndex(1);
                auto& list = Find<vcl::TComboBox>(form, "cbSoundCard");
                // "Default" takes the first place, so a card's index in the list is one more than
                // its device number: index 2 is device 1.
                EXPECT_EQ(list.Items(), (std::vector<std::string>{"Default", "Simulated Sound Card",
                                                                  SecondCardName}));
                list.SetItemIndex(index);
            },
            close);
    }
};

// The default is stored as an empty name and a chosen card by its name. Clicks on the dial show
// which card is really open, as the setting alone would not prove that the window had switched.
TEST_F(OptionsDialogWithTwoCards, AChosenCardIsOpenedAtOnceOnOkAndKeptOnCancel) {
    Start();
    EXPECT_EQ(Window->Settings().FMixerDevice, "");
    ChooseCard(2, "btCancel");
    EXPECT_EQ(Window->Settings().FMixerDevice, "");
    ChooseCard(2, "btOK");
    EXPECT_EQ(Window->Settings().FMixerDevice, SecondCardName);
    // Kept to show that the next click leaves the first card alone while the second moves to
    // 64974.
    const std::vector<std::uint32_t> first = DeviceVolume(0);
    Click(39, 62);
    EXPECT_EQ(DeviceVolume(1), (std::vector<std::uint32_t>{64974, 64974}));
    EXPECT_EQ(DeviceVolume(0), first);
    // Back to the default.
    ChooseCard(0, "btOK");
    EXPECT_EQ(Window->Settings().FMixerDevice, "");
    // Near the bottom of the dial, far from the earlier click, so 541 on the first card can only
    // come from this press.
    Click(39, 126);
    EXPECT_EQ(DeviceVolume(0), (std::vector<std::uint32_t>{541, 541}));
}

// What the scheme and application file dialogs are asked: where they start,
// the name Save offers, and the places their sidebar names.
struct TFileDialogCase {
    const char* Name;
    const char* StoredFolder; // "ColorSchemePath" before the opening; none when null
    const char* Button;
    int Page;                  // the button's page
    std::string ExpectedStart; // "" for the user's scheme folder
    bool SchemePlaces;         // the sidebar offers "My schemes" first
    std::string OfferedName;
};

class OptionsFileDialogs : public OptionsDialog,
                           public ::testing::WithParamInterface<TFileDialogCase> {
protected:
    // Points the user's data folder into the test's own folder before the window starts. The
    // expected scheme folder is then known, and the real one is not used.
    OptionsFileDialogs() {
        const char* data = std::getenv("XDG_DATA_HOME");
        // Copied, because the pointer from getenv may no longer be good after setenv.
        if (data) SavedDataHome = data;
        ::setenv("XDG_DATA_HOME", (Folder / "data").c_str(), 1);
    }
    // Puts the environment back for the tests that follow. A variable that was not set is removed,
    // which is not the same as setting it to an empty text.
    ~OptionsFileDialogs() override {
        vcl::SetFileDialogResponder({});
        if (SavedDataHome)
            ::setenv("XDG_DATA_HOME", SavedDataHome->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    std::optional<std::string> SavedDataHome;
};

TEST_P(OptionsFileDialogs, StartWhereTheyShouldAndOfferWhatTheyShould) {
    const TFileDialogCase& c = GetParam();
    std::string hive = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" +
                       std::string(MainKey) + "]\n";
    if (c.StoredFolder)
        hive += "\"ColorSchemePath\"=\"" + std::string(c.StoredFolder) +
                "\"\n\"OptionsPage\"=dword:00000000\n\"Preview\"=dword:00000001\n";
    WriteHive(hive);
    Start();
    // Stays empty if the button opens no file dialog, so that case is told apart from a request
    // with empty fields.
    std::optional<vcl::TFileDialogRequest> asked;
    vcl::SetFileDialogResponder([&](const vcl::TFileDialogRequest& request) {
        asked = request;
        // No file is chosen, as if the user had cancelled, so nothing is loaded or saved.
        return std::nullopt;
    });
    Open(
        [&](vcl::TDialogForm& form) {
            // A slash would separate folders in a path, so the name offered for saving has a dash
            // in its place: "Night/Day" becomes "Night-Day".
            Find<vcl::TEdit>(form, "edSchemeName").SetText("Night/Day");
            Find<vcl::TPageControl>(form, "pcOptions").SetActivePageIndex(c.Page);
            Find<vcl::TButton>(form, c.Button).Click();
        },
        "btCancel");
    // Ends the test here if nothing was asked, since the lines below read the request.
    ASSERT_TRUE(asked.has_value());
    // Start folders are given with a slash at the end, which the path type does not add by itself.
    const std::string userFolder = (Folder / "data" / "korvane" / "schemes").string() + "/";
    EXPECT_EQ(asked->InitialDir, c.ExpectedStart.empty() ? userFolder : c.ExpectedStart);
    EXPECT_EQ(asked->FileName, c.OfferedName);
    if (c.SchemePlaces) {
        ASSERT_FALSE(asked->Places.empty());
        EXPECT_EQ(asked->Places.front(), (vcl::TFileDialogPlace{userFolder, "My schemes"}));
        // The examples may or may not be offered, so their label is allowed but not required.
        for (const vcl::TFileDialogPlace& place : asked->Places)
            EXPECT_TRUE(place.Label == "My schemes" || place.Label == "Example schemes")
                << place.Label;
    } else {
        EXPECT_TRUE(asked->Places.empty());
    }
}

// Save offers a name made from the scheme's; Load and Browse offer none. Browsing for a program
// starts in the home folder and has no scheme places. HOME is checked first because a string
// cannot be built from a null pointer; without it the expected start is "/".
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsFileDialogs,
    ::testing::Values(
        TFileDialogCase{"SaveWithNoFolderStored", nullptr, "btSaveScheme", 0, "", true,
                        "Night-Day"},
        TFileDialogCase{"LoadWithNoFolderStored", nullptr, "btLoadScheme", 0, "", true, ""},
        TFileDialogCase{"SaveWithAnEmptyFolderStored", "", "btSaveScheme", 0, "", true,
                        "Night-Day"},
        TFileDialogCase{"LoadFromTheStoredFolder", "/srv/schemes/", "btLoadScheme", 0,
                        "/srv/schemes/", true, ""},
        TFileDialogCase{"BrowseOffersNoSchemePlaces", nullptr, "sbLaunchBrowse", 1,
                        std::string(std::getenv("HOME") ? std::getenv("HOME") : "") + "/", false,
                        ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace windowtest
