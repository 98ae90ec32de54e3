// The full edition's about box: its design, tab order, links and help.

#include "AboutFixture.h"

#include "assets/AboutSettings.h"
#include "main/unAbout.h"

#include "platform/vcl/Timer.h"

namespace abouttest {
namespace {

using FullAboutTest = AboutTest<unAbout::TfmAbout>;

// Places read as left, top, width, height: Bevel2 starts at 8 and is 268 wide, so it ends at 276
// and leaves the same 8 pixels free on the right of the 284 wide client area.
TEST_F(FullAboutTest, ShowsItsControlsAtTheirPlacesWithTheirTexts) {
    EXPECT_EQ(Box.Form().Caption(), "About Korvane");
    EXPECT_EQ(Box.Form().ClientWidth(), 284);
    EXPECT_EQ(Box.Form().ClientHeight(), 265);
    ExpectDesign({
        {"Bevel2", {8, 8, 268, 216}, {}},
        {"Image2", {12, 12, 260, 81}, {}},
        {"StaticText1", {91, 98, 101, 17}, "Korvane \u2122 1.51"},
        {"StaticText2", {53, 114, 177, 17}, std::string(assets::MakerLine)},
        {"StaticText7", {57, 146, 46, 17}, "Internet: "},
        {"StaticText3", {104, 146, 125, 17}, "korvane.example"},
        {"StaticText8", {57, 162, 35, 17}, "E-mail:"},
        {"StaticText4", {93, 162, 136, 17}, std::string(assets::SupportMail)},
        {"Bevel1", {12, 182, 260, 9}, {}},
        {"btOk", {41, 232, 75, 25}, "OK"},
        {"btAcknowledgments", {201, 232, 75, 25}, "Help"},
        {"btWebSite", {16, 16, 101, 26}, "&Web Site", false},
        {"btEmail", {120, 16, 101, 26}, "&E-mail", false},
    });
    // The pointer form of dynamic_cast gives null when the control is of another class, and the
    // ASSERT then ends the test before the pointer is used.
    auto* link = dynamic_cast<vcl::TStaticText*>(&Control("StaticText3"));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->LinkLook());
    EXPECT_EQ(link->Alignment(), vcl::TAlignment::taLeftJustify);
}

TEST_F(FullAboutTest, TabGoesFromOkToHelpAndBack) {
    // The whole walk is compared, so a link or one of the two other buttons turning up as a tab
    // stop fails here, as does a change of order.
    EXPECT_EQ(TabWalk(Box.Form()), (std::vector<std::string>{"btOk", "btAcknowledgments"}));
}

TEST_F(FullAboutTest, WithoutADesktopOpenerTheWebLinkWarnsAndTheBoxStaysOpen) {
    Click("StaticText3");
    ExpectWarning("Can't execute default browser");
}

TEST_F(FullAboutTest, WithoutADesktopOpenerTheMailLinkWarnsAndTheBoxStaysOpen) {
    Click("StaticText4");
    ExpectWarning("Can't execute default emailer");
}

TEST_F(FullAboutTest, TheWebLinkOpensTheSite) {
    // The fake opener has to be in place before the click. The two tests above add none and so get
    // the warning instead.
    const path opener = Fakes.Add("xdg-open");
    Click("StaticText3");
    ExpectOpened(opener, std::string(assets::WebSite));
}

// The space in the subject has to arrive as %20, so "Korvane feedback" is expected as
// "Korvane%20feedback".
TEST_F(FullAboutTest, TheMailLinkOpensANewMailWithTheEncodedSubject) {
    const path opener = Fakes.Add("xdg-open");
    Click("StaticText4");
    ExpectOpened(opener, "mailto:" + std::string(assets::SupportMail) + "?subj=Korvane%20feedback");
}

TEST_F(FullAboutTest, HelpOpensTheContentsAndLeavesTheBoxOpen) {
    Click("btAcknowledgments");
    // Comparing the complete list also proves that one click makes exactly one request.
    EXPECT_EQ(HelpRequests, (std::vector<std::pair<int, int>>{{3, 5}}));
    EXPECT_TRUE(Box.Form().Showing());
}

TEST_F(FullAboutTest, OkAndEnterCloseWithTheOkResult) {
    Click("btOk");
    EXPECT_FALSE(Box.Form().Showing());
    EXPECT_EQ(Box.Form().ModalResult(), vcl::TModalResult::mrOk);
    // ShowModal does not return until the box closes, so the key press is set up beforehand and
    // comes from a timer firing while the box is up. The handler switches the timer off first, to
    // press Enter just once. The box closed by the click above is reused, which also shows that it
    // can be opened a second time.
    vcl::TTimer enter;
    enter.SetInterval(1);
    enter.OnTimer = [&] {
        enter.SetEnabled(false);
        Box.Form().PressKey(vcl::VK_RETURN);
    };
    enter.SetEnabled(true);
    EXPECT_EQ(Box.ShowModal(), vcl::TModalResult::mrOk);
}

} // namespace
} // namespace abouttest
