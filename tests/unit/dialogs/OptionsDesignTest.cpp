// The options dialog's layout table against its design: each control in
// its group, the groups and controls in the order the design lists them
// (which is reading order, and so Tab order), the colour panels in their two
// columns beside their buttons, the presets as a table under its headings,
// the buttons in a strip below the pages.

#include "OptionsFixture.h"

#include "options/OptionsLayout.h"
#include "platform/vcl/Pages.h"
#include "platform/vcl/VirtualKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using unOptions::TPlace;

vcl::TBounds BoundsOf(const TPlace& place) {
    return {place.Left, place.Top, place.Width, place.Height};
}

// emplace keeps the first of two entries with the same name, so a control listed twice makes the
// map smaller than the table. The comparison of the two sizes in the first test rests on this.
std::map<std::string, TPlace> PlacesByName() {
    std::map<std::string, TPlace> places;
    for (const TPlace& place : unOptions::OptionsLayout())
        places.emplace(place.Control, place);
    return places;
}

// Reading order: what stands wholly above comes first, what shares a row
// (or a column of groups) comes left to right.
bool ReadsBefore(const vcl::TBounds& a, const vcl::TBounds& b) {
    // Top plus Height is the first line below a control, so touching counts as above: Top 10 and
    // Height 20 end at 30, and a control with Top 30 comes after. An overlap of a single line
    // makes the two a row, where Left decides. With equal Left in one row, neither reads before
    // the other.
    if (a.Top + a.Height <= b.Top) return true;
    if (b.Top + b.Height <= a.Top) return false;
    return a.Left < b.Left;
}

// The ranges are half open, so controls that merely touch share nothing: one at Left 0 with Width
// 25 and one at Left 25 stand in different columns.
bool SharesColumn(const vcl::TBounds& a, const vcl::TBounds& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width;
}

// True exactly when ReadsBefore finds neither control wholly above the other and falls back on
// comparing Left.
bool SharesRow(const vcl::TBounds& a, const vcl::TBounds& b) {
    return a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

// Each test gets a dialog of its own. Place and At answer from the layout table, while Form gives
// the controls as they were really made, so a test can hold one against the other.
class OptionsDesign : public ::testing::Test {
protected:
    dialogstest::OptionsDialog Options;
    // Refers into Options, which therefore has to be declared, and so constructed, before it.
    vcl::TDialogForm& Form = Options.Dialog.Form();
    const std::map<std::string, TPlace> Places = PlacesByName();

    const TPlace& Place(const std::string& name) const {
        const auto found = Places.find(name);
        // The ASSERT macros work only in functions returning void, so a missing name throws
        // instead, and the test framework reports the exception as a failure of the running test.
        if (found == Places.end()) throw std::runtime_error("no place for " + name);
        return found->second;
    }
    vcl::TBounds At(const std::string& name) const { return BoundsOf(Place(name)); }
};

TEST_F(OptionsDesign, EveryControlStandsWhereTheTableSaysAndNowhereElse) {
    EXPECT_EQ(Form.ClientWidth(), unOptions::OptionsClientWidth);
    EXPECT_EQ(Form.ClientHeight(), unOptions::OptionsClientHeight);
    EXPECT_EQ(Places.size(), unOptions::OptionsLayout().size()) << "a control placed twice";
    for (const vcl::TControl* control : Form.AllControls()) {
        // The page control places its pages.
        if (dynamic_cast<const vcl::TTabSheet*>(control)) continue;
        SCOPED_TRACE(control->Name());
        const auto found = Places.find(control->Name());
        // Has to be an ASSERT: the lines after it read through the iterator, which must not be the
        // end of the map.
        ASSERT_NE(found, Places.end()) << "not in the layout table";
        EXPECT_EQ(control->Parent()->Name(), found->second.Parent);
        EXPECT_EQ(control->Bounds(), BoundsOf(found->second));
    }
}

// The order in which a container lists its children stands for the Tab order here, and it is
// checked against where those children really are.
TEST_F(OptionsDesign, EachContainerTabsThroughItsControlsInReadingOrder) {
    for (const vcl::TControl* control : Form.AllControls()) {
        const auto* container = dynamic_cast<const vcl::TWinControl*>(control);
        if (!container) continue;
        std::vector<const vcl::TControl*> shown;
        for (const vcl::TControl* child : container->Controls())
            if (child->Visible() && !dynamic_cast<const vcl::TTabSheet*>(child))
                shown.push_back(child);
        // Every pair is compared, not just neighbours, because ReadsBefore is not transitive: in a
        // staircase of overlapping rows each neighbouring pair can be in order while the first and
        // last are not. Asking that the later one does not read before the earlier also lets pass
        // two controls of which neither comes first.
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(ReadsBefore(shown[j]->Bounds(), shown[i]->Bounds()))
                    << shown[j]->Name() << " reads before " << shown[i]->Name() << " in "
                    << container->Name() << " but comes after it";
    }
}

// Each group with its controls in the order the design lists them.
TEST_F(OptionsDesign, GroupsHoldTheirControlsInTheDesignsOrder) {
    // The lists are checked against the layout table. gbColors appears here only as a member of
    // tsIcons, and gbPresets only with its headings and row labels, since the tests for the colour
    // panels and the presets table cover the rest.
    const struct {
        const char* Group;
        std::vector<std::string> Controls;
    } groups[] = {
        {"fmOptions", {"pcOptions", "btOK", "btCancel", "btHelp"}},
        {"tsIcons",
         {"gbGradient", "gbTrayIcon", "gbColors", "lbSchemeName", "edSchemeName", "cbPreview",
          "Button1", "btLoadScheme", "btSaveScheme", "btDefaultColors"}},
        {"gbGradient", {"imRadial", "imLinear", "imCorner", "rbRadial", "rbLinear", "rbCorner"}},
        {"gbTrayIcon", {"lbOriginal", "dgOriginal", "lbMuted", "dgMuted"}},
        {"tsWindow", {"gbMainWindow", "gbNormalize", "gbStereo", "gbDoubleClick"}},
        {"gbMainWindow",
         {"cbAlwaysontop", "cbShowtooltips", "cbMinimizeintray", "cbIdleMinimize", "SpinEdit2",
          "lbSeconds", "cbStorePosition", "cbTrayAdjust"}},
        {"gbNormalize",
         {"cbNormalizeVolume", "cbNormalizeBalance", "cbNormalizeBass", "cbNormalizeTreble"}},
        {"gbStereo", {"cbReverse"}},
        {"gbDoubleClick",
         {"rbMute", "rbLaunch", "edLaunchPath", "sbLaunchBrowse", "lbMenuText", "edLaunchName",
          "btDefaultsOptions"}},
        {"tsPresets", {"gbPresets", "cbGlobalHotkeys"}},
        {"gbPresets",
         {"lbHeadingNumber", "lbHeadingName", "lbHeadingHotkey", "lbHeadingIcon", "lbPresetRow1",
          "lbPresetRow2", "lbPresetRow3", "lbPresetRow4", "lbPresetRow5", "lbPresetRow6"}},
    };
    for (const auto& group : groups) {
        SCOPED_TRACE(group.Group);
        for (std::size_t i = 0; i < group.Controls.size(); ++i) {
            // Made a std::string so that the texts are compared and not the addresses of two
            // character arrays.
            EXPECT_EQ(Place(group.Controls[i]).Parent, std::string(group.Group))
                << group.Controls[i];
            if (i > 0) {
                // Stricter than the check on the real form: neighbours in a list must have a
                // definite order, so two in one row with the same Left would fail.
                EXPECT_TRUE(ReadsBefore(At(group.Controls[i - 1]), At(group.Controls[i])))
                    << group.Controls[i - 1] << " then " << group.Controls[i];
            }
        }
    }
}

TEST_F(OptionsDesign, ColourPanelsStandInTwoColumnsEachBesideItsButton) {
    // Each pair is a panel and its button, and each inner list runs from the top of its column to
    // the bottom.
    const std::vector<std::pair<std::string, std::string>> columns[] = {
        {{"pnBkg", "btBackground"}, {"pnHigh", "btHigh"}, {"pnMid", "btMid"}, {"pnLow", "btLow"}},
        {{"pnIndicatorBkg", "btIndicatorBkg"},
         {"pnIndicatorFrg", "btIndicator"},
         {"pnSlider", "btSliders"},
         {"pnPresets", "btPresets"}}};
    for (const auto& column : columns)
        for (std::size_t row = 0; row < column.size(); ++row) {
            const auto& [panel, button] = column[row];
            SCOPED_TRACE(panel);
            EXPECT_EQ(Place(panel).Parent, std::string("gbColors"));
            EXPECT_EQ(At(panel).Width, 25);
            EXPECT_EQ(At(panel).Height, 25);
            EXPECT_EQ(At(button).Top, At(panel).Top);
            // The panel's last column is Left + Width - 1, so a button may start right at its
            // edge: a panel at 10 with Width 25 covers 10 to 34, and 35 is the first place
            // allowed.
            EXPECT_GT(At(button).Left, At(panel).Left + At(panel).Width - 1);
            EXPECT_EQ(At(panel).Left, At(column[0].first).Left);
            if (row > 0) {
                // The panels of a column have the same Left, so ReadsBefore can hold only if the
                // upper panel ends at or above the top of the lower one.
                EXPECT_TRUE(ReadsBefore(At(column[row - 1].first), At(panel)));
            }
        }
    // Compares the first rows alone: the second column's panels may begin no further left than
    // where the first column's top button ends.
    EXPECT_GT(At("pnIndicatorBkg").Left, At("btBackground").Left + At("btBackground").Width - 1);
}

TEST_F(OptionsDesign, EachGradientPictureHasItsRadioButtonBelowIt) {
    // Picture and button differ only in their prefix, so "Radial" leads to imRadial and rbRadial.
    for (const std::string kind : {"Radial", "Linear", "Corner"}) {
        SCOPED_TRACE(kind);
        const vcl::TBounds picture = At("im" + kind), radio = At("rb" + kind);
        EXPECT_EQ(picture.Width, 32);
        EXPECT_EQ(picture.Height, 32);
        EXPECT_GE(radio.Top, picture.Top + picture.Height);
        // Sharing a column asks only for some overlap sideways, so the button need not line up
        // with the picture's left edge.
        EXPECT_TRUE(SharesColumn(picture, radio));
    }
}

TEST_F(OptionsDesign, ThePresetsTableKeepsEachCellUnderItsHeading) {
    // In the order of the cells built below, since the same index picks a cell and its heading.
    const char* headings[] = {"lbHeadingNumber", "lbHeadingName", "lbHeadingHotkey",
                              "lbHeadingIcon"};
    for (int row = 1; row <= 6; ++row) {
        const std::string n = std::to_string(row);
        // Rows 5 and 6 have no name field. An empty entry holds its place so that the later cells
        // keep their headings: row 5 gives lbPresetRow5, nothing, edHotkey5 and cbShowIcon5.
        std::vector<std::string> cells{"lbPresetRow" + n, row <= 4 ? "edPresetName" + n : "",
                                       "edHotkey" + n,
                                       (row <= 4 ? "cbShowPresetIcon" : "cbShowIcon") + n};
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (cells[column].empty()) continue;
            SCOPED_TRACE(cells[column]);
            EXPECT_TRUE(SharesColumn(At(cells[column]), At(headings[column])));
            EXPECT_TRUE(ReadsBefore(At(headings[column]), At(cells[column])));
            EXPECT_TRUE(SharesRow(At(cells[column]), At("lbPresetRow" + n)));
        }
    }
}

// Tab goes through the double-click group as it reads: the path and its
// browse button, then the menu text, then "Defaults".
TEST_F(OptionsDesign, TabReachesTheMenuTextAfterTheApplicationsPath) {
    Form.Show();
    // The page is chosen before the path field gets the focus, so that the walk starts from a
    // field on the page in front.
    Form.Find<vcl::TPageControl>("pcOptions")->SetActivePageIndex(unOptions::opOptions);
    Form.FindControl("edLaunchPath")->SetFocus();
    std::vector<std::string> walk;
    for (int step = 0; step < 3; ++step) {
        Form.PressKey(vcl::VK_TAB);
        // Adds the name of whatever has the focus after each press. A press that leaves nothing
        // focused makes the walk shorter than three names, and the comparison fails.
        for (const vcl::TControl* control : Form.AllControls())
            if (control->Focused()) walk.push_back(control->Name());
    }
    // lbMenuText stands between the browse button and the name field in the layout, yet it must
    // not be a Tab stop.
    EXPECT_EQ(walk,
              (std::vector<std::string>{"sbLaunchBrowse", "edLaunchName", "btDefaultsOptions"}));
    Form.Close();
}

} // namespace
