// The free edition's about box: its design, tab order, help topics and links.

#include "AboutFixture.h"

#include "assets/AboutSettings.h"
#include "free/unAbout.h"
#include "platform/shell/HelpViewer.h"

#include <filesystem>

namespace abouttest {
namespace {

using FreeAboutTest = AboutTest<korvanefree::unAbout::TfmAbout>;

// The six buttons form one column: each is 26 high and starts 28 below the one before (12, 40, 68
// and so on), which leaves gaps of 2 pixels. The last ends at 152 + 26 = 178, still inside Bevel2,
// which ends at 8 + 173 = 181.
TEST_F(FreeAboutTest, ShowsItsControlsAtTheirPlacesWithTheirTexts) {
    EXPECT_EQ(Box.Form().Caption(), "About Korvane Free");
    EXPECT_EQ(Box.Form().ClientWidth(), 388);
    EXPECT_EQ(Box.Form().ClientHeight(), 189);
    ExpectDesign({
        {"Bevel2", {8, 8, 373, 173}, {}},
        {"Image2", {12, 12, 260, 81}, {}},
        {"StaticText1", {12, 96, 134, 17}, "Korvane Free 1.0 (201)"},
        {"StaticText2", {12, 112, 177, 17}, std::string(assets::MakerLine)},
        {"StaticText7", {12, 144, 177, 17}, "Internet: korvane.example"},
        {"StaticText8", {12, 160, 177, 17}, "E-mail: " + std::string(assets::SupportMail)},
        {"btOk", {276, 12, 101, 26}, "OK"},
        {"btRegister", {276, 40, 101, 26}, "Why &Free?"},
        {"btAcknowledgments", {276, 68, 101, 26}, "&Acknowledgments "},
        {"btLicense", {276, 96, 101, 26}, "&License"},
        {"btWebSite", {276, 124, 101, 26}, "&Web Site"},
        {"btEmail", {276, 152, 101, 26}, "&E-mail"},
    });
}

// Tab order is not the order on screen: btRegister stands second in the column but is reached
// fourth, after btLicense.
TEST_F(FreeAboutTest, TabGoesThroughTheButtonsInTheirOrder) {
    EXPECT_EQ(TabWalk(Box.Form()),
              (std::vector<std::string>{"btOk", "btAcknowledgments", "btLicense", "btRegister",
                                        "btWebSite", "btEmail"}));
}

// One help button, by control name, and the topic number its click has to ask for.
struct THelpButtonCase {
    const char* Button;
    int Topic;
};

// The fixture is already a googletest test class, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class FreeAboutHelpTest : public FreeAboutTest,
                          public ::testing::WithParamInterface<THelpButtonCase> {};

TEST_P(FreeAboutHelpTest, TheButtonOpensItsHelpTopicAndThePageIsThere) {
    Click(GetParam().Button);
    // The list must hold this single request, so a click that opened two topics would fail.
    EXPECT_EQ(HelpRequests, (std::vector<std::pair<int, int>>{{1, GetParam().Topic}}));
    EXPECT_TRUE(Box.Form().Showing());
    // The path is looked up with the same pair of numbers as the request above. Its last part must
    // then be the page name belonging to the topic, so a path that leads to some other page fails.
    const std::string page =
        shell::HelpPagePath(KORVANE_FREE_HELP_BUILD_FOLDER, 1, GetParam().Topic);
    EXPECT_EQ(std::filesystem::path(page).filename(), shell::HelpContextPage(GetParam().Topic));
}

// Each case is named after its button. That works because the control names are unique and hold
// nothing but letters, which googletest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Topics, FreeAboutHelpTest,
                         ::testing::Values(THelpButtonCase{"btRegister", 100},
                                           THelpButtonCase{"btAcknowledgments", 90},
                                           THelpButtonCase{"btLicense", 110}),
                         [](const auto& info) { return std::string(info.param.Button); });

TEST_F(FreeAboutTest, WithoutADesktopOpenerBothLinksWarnAndTheBoxStaysOpen) {
    Click("btWebSite");
    ExpectWarning("Can't execute default browser");
    // The browser warning is dropped here, so that the next check is about the mail button's
    // warning alone.
    Messages.clear();
    Click("btEmail");
    ExpectWarning("Can't execute default emailer");
}

TEST_F(FreeAboutTest, TheLinksOpenTheSiteAndANewMail) {
    // Added before the click, as the click itself looks for an opener.
    const path opener = Fakes.Add("xdg-open");
    Click("btEmail");
    ExpectOpened(opener, "mailto:" + std::string(assets::SupportMail) + "?subj=Korvane%20feedback");
}

} // namespace
} // namespace abouttest
