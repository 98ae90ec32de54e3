// The skinned window through the accessibility bus, as a screen reader
// meets it: the controls of the picture by name, role and state, a slider
// set to a value, Mute pressed, and the indicator read after a press.

#include "KorvaneOnDesktop.h"

#include "AccessibilityBus.h"
#include "Wait.h"

#include <algorithm>
#include <sstream>

namespace e2e {
namespace {

// One control as the driver prints it: role|name|states|value|min|max|step.
struct TControl {
    // Kept as the driver's text, numbers too, so the tests compare a range with "0" or "65535" and
    // not with integers.
    std::string Role, Name, States, Value, Minimum, Maximum, Step;
};

// Gives one control per line, in the driver's order, which the free edition's test relies on.
std::vector<TControl> Parse(const std::vector<std::string>& lines) {
    std::vector<TControl> controls;
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        // An empty field between two bars is kept, but getline yields nothing after a closing bar:
        // "label|X|enabled||||" gives six fields, not seven.
        for (std::string field; std::getline(in, field, '|');)
            fields.push_back(field);
        // Pads short lines with empty strings, so that the indexes 0 to 6 below are valid for an
        // empty line too.
        fields.resize(7);
        controls.push_back(
            {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]});
    }
    return controls;
}

class AccessibleWindowOnDesktop : public KorvaneOnDesktop {
protected:
    // Before the program starts, which then shows its controls on it.
    support::TAccessibilityBus Bus{Folder.Path()};

    // The main window's caption, by which the driver finds it.
    virtual std::string Caption() const { return "Korvane"; }

    // Asks the driver anew on each call, so a condition polled through Find or Indicator sees the
    // present state.
    std::vector<TControl> Tree() const {
        return Parse(
            support::TAccessibilityBus::Query(Korvane->Pid(), {"in=" + Caption(), "tree"}));
    }
    // The first control of that name, whatever its role, or nullopt when there is none; check it
    // before reading its fields.
    std::optional<TControl> Find(const std::string& name) const {
        for (const TControl& control : Tree())
            if (control.Name == name) return control;
        return std::nullopt;
    }
    // The indicator's text is the name of the first label; it is empty when the tree has no label.
    std::string Indicator() const {
        for (const TControl& control : Tree())
            if (control.Role == "label") return control.Name;
        return {};
    }
    // Returns void because ASSERT_TRUE needs it. A failure leaves only this function, so the
    // calling test still runs its next steps. The command must not be empty: the message reads its
    // first and last words.
    void Drive(const std::vector<std::string>& command) const {
        std::vector<std::string> scoped{"in=" + Caption()};
        scoped.insert(scoped.end(), command.begin(), command.end());
        ASSERT_TRUE(support::TAccessibilityBus::Drive(Korvane->Pid(), scoped))
            << "the driver could not " << command[0] << " " << command.back();
    }
};

TEST_F(AccessibleWindowOnDesktop, ShowsTheControlsOfThePictureByNameRoleAndState) {
    // One snapshot serves the whole list of expected controls; the Find calls further down each
    // take their own.
    const std::vector<TControl> tree = Tree();
    std::vector<std::string> seen;
    for (const TControl& control : tree)
        seen.push_back(control.Role + " " + control.Name);
    for (const char* expected : {"slider Volume", "slider Balance", "push button Normalize",
                                 "push button Minimize", "push button Store", "push button Mute"}) {
        // Role and name must match together, while controls beyond the list are allowed.
        EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end())
            << expected << " not among " << ::testing::PrintToString(seen);
    }
    const std::optional<TControl> volume = Find("Volume");
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->States, "enabled");
    EXPECT_EQ(volume->Minimum, "0");
    EXPECT_EQ(volume->Maximum, "65535");
    // The server has no tone controls: shown, but not to be used.
    const std::optional<TControl> treble = Find("Treble");
    ASSERT_TRUE(treble);
    EXPECT_EQ(treble->States, "disabled");
    const std::optional<TControl> mute = Find("Mute");
    ASSERT_TRUE(mute);
    // The whole state text is compared, so a Mute that is already "checked" fails here.
    EXPECT_EQ(mute->States, "enabled");
    EXPECT_FALSE(Indicator().empty());
}

TEST_F(AccessibleWindowOnDesktop, SettingTheVolumeReachesTheServer) {
    Drive({"set-value", "Volume", "16384"});
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            const support::TSinkState sink = Server.Sink();
            // The louder channel is compared, with a slack of 65535 / 16 = 4095 units.
            return NearUnits(std::max(sink.Left, sink.Right), 16384, 65535 / 16);
        },
        ReactTimeout))
        << "the server's volume is " << Server.Sink().Left << "/" << Server.Sink().Right;
    // rfind from position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the text open.
    EXPECT_TRUE(
        support::WaitUntil([&] { return Indicator().rfind("VOLUME", 0) == 0; }, ReactTimeout))
        << "the indicator reads " << Indicator();
}

TEST_F(AccessibleWindowOnDesktop, PressingMuteMutesAndShowsItChecked) {
    Drive({"click", "push button", "Mute"});
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "the server is not muted";
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            const std::optional<TControl> mute = Find("Mute");
            // Searches within the text, since other states may stand beside "checked".
            return mute && mute->States.find("checked") != std::string::npos;
        },
        ReactTimeout));
}

// The free edition shows what it has: no Normalize, Store or presets.
class FreeAccessibleOnDesktop : public AccessibleWindowOnDesktop {
protected:
    std::string Program() const override { return KORVANE_FREE_PROGRAM; }
    // Tree and Drive scope their commands by this caption, so it has to change along with the
    // program.
    std::string Caption() const override { return "Korvane Free"; }
};

TEST_F(FreeAccessibleOnDesktop, ShowsItsOwnControlsAndMutes) {
    std::vector<std::string> names;
    for (const TControl& control : Tree())
        if (control.Role != "label") names.push_back(control.Name);
    // Compares the full list in order, so an extra control fails as surely as a missing one.
    // Labels are left out above because their names are changing text.
    EXPECT_EQ(names, (std::vector<std::string>{"Volume", "Balance", "Treble", "Bass", "Mute",
                                               "Minimize"}));
    Drive({"click", "push button", "Mute"});
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "the server is not muted";
}

} // namespace
} // namespace e2e
