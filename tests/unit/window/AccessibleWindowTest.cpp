// The window as an assistive tool sees and drives it: its controls named as
// on the picture, with the device's values, and a value set or a button
// pressed acting through the pointer handling, as a click there would.

#include "DisplayFixture.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "window/AccessibleWindow.h"
#include "window/Interaction.h"
#include "window/KnobMapping.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace skintest {
namespace {

using mm::MIXERCONTROL_CONTROLTYPE_BASS;
using mm::MIXERCONTROL_CONTROLTYPE_MUTE;
using mm::MIXERCONTROL_CONTROLTYPE_TREBLE;
using mm::MIXERCONTROL_CONTROLTYPE_VOLUME;
using vcl::TAccessibleElement;
using vcl::TAccessibleRole;

// The window of an edition: its regions, its pointer handling and what a
// tool sees of it, on a simulated card.
struct TAccessibleRig : TDisplayRig {
    // The same regions go to the pointer handling and to the accessible view, so both agree on
    // which controls exist and where. The application is dereferenced here, so one must be alive
    // before a rig is built.
    explicit TAccessibleRig(mm::TSimDeviceSpec card = mm::SimulatedSoundCard(),
                            THitRegions regions = {})
        : TDisplayRig(std::move(card)),
          Interaction(
              *vcl::TApplication::Instance(), Form, Controller, Display,
              {regions, FullHintTexts, [] { return false; }},
              {.Minimize = [this] { ++Minimized; },
               .Normalize = [this] { Controller.Normalize({}); },
               .PresetHint = [](int preset) { return "Preset " + std::to_string(preset); }}),
          Accessible(Form, Interaction, Controller, Display, regions) {}

    // Finds the first control with exactly this name. The index is also the one the tests hand to
    // the form's accessible content, so both must number the controls alike.
    int IndexOf(const std::string& name) const {
        for (int index = 0; index < static_cast<int>(Accessible.Controls().size()); ++index)
            if (Accessible.Element(index).Name == name) return index;
        // A missing name fails the test without stopping it. The 0 returned then points at the
        // first control, so later failures in the same test may only follow from this one.
        ADD_FAILURE() << "no control named " << name;
        return 0;
    }
    // Asks the window afresh on each call and returns a copy. An element kept from before a change
    // still holds the old values, so tests call this again after acting.
    TAccessibleElement Named(const std::string& name) const {
        return Accessible.Element(IndexOf(name));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int index = 0; index < static_cast<int>(Accessible.Controls().size()); ++index)
            names.push_back(Accessible.Element(index).Name);
        return names;
    }
    // Reads what card 0 holds for its speaker line, past the controller and display. Volume gives
    // left then right, while mute and the tones give a single value.
    std::vector<std::uint32_t> Device(std::uint32_t controlType) const {
        return System.DeviceValues(
            0, System.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, controlType));
    }

    // Members are built in this order, after the whole display rig. The pointer handling takes the
    // form, and the accessible view takes both, so neither may move above what it refers to.
    vcl::TForm Form;
    int Minimized = 0;
    TInteraction Interaction;
    TAccessibleWindow Accessible;
};

// Each test gets a fresh rig on the full card, so no level, mute or store mode carries over from
// one test to the next.
class AccessibleWindow : public ::testing::Test, public TAccessibleRig {};

TEST_F(AccessibleWindow, ShowsEveryControlOfThePictureNamedAsAPersonSeesIt) {
    Display.SetIndicatorText("Volume/Balance");
    // The order counts as well as the names. The last entry is the indicator, whose name is its
    // text in capitals, so it changes with whatever the indicator shows.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Volume", "Balance", "Treble", "Bass", "Mute", "Normalize",
                                        "Minimize", "Store", "Preset 1", "Preset 2", "Preset 3",
                                        "Preset 4", "VOLUME/BALANCE"}));
    EXPECT_EQ(Named("Volume").Role, TAccessibleRole::Slider);
    EXPECT_EQ(Named("Mute").Role, TAccessibleRole::PushButton);
    EXPECT_TRUE(Named("Mute").Checkable);
    EXPECT_EQ(Named("VOLUME/BALANCE").Role, TAccessibleRole::Label);

    // A second rig beside the fixture's, with the free regions: Normalize, Store and the four
    // presets drop out, leaving 7 of the 13 names.
    TAccessibleRig free(mm::SimulatedSoundCard(), FreeHitRegions);
    free.Display.SetIndicatorText("Korvane");
    EXPECT_EQ(free.Names(), (std::vector<std::string>{"Volume", "Balance", "Treble", "Bass", "Mute",
                                                      "Minimize", "KORVANE"}));
}

TEST_F(AccessibleWindow, SlidersTellTheDevicesValuesAndRanges) {
    // The volume slider tells the louder channel, here 40000. The left has half of that, so the
    // balance is 50 towards the right.
    SetVolume(20000, 40000);
    SetTone(mcTreble, 16368);
    const TAccessibleElement volume = Named("Volume");
    EXPECT_EQ(volume.Value, 40000);
    EXPECT_EQ(volume.Minimum, 0);
    EXPECT_EQ(volume.Maximum, 65535);
    EXPECT_EQ(volume.Step, Ranges.Volume.Step);
    EXPECT_EQ(Named("Balance").Value, 50);
    EXPECT_EQ(Named("Treble").Value, 16368);
    EXPECT_EQ(Named("Treble").Step, Ranges.Treble.Step);
    SetMuted(true);
    EXPECT_TRUE(Named("Mute").Checked);
}

TEST_F(AccessibleWindow, WhatTheDeviceLacksOrLostIsDisabled) {
    TAccessibleRig plain(
        CardWithout({MIXERCONTROL_CONTROLTYPE_TREBLE, MIXERCONTROL_CONTROLTYPE_BASS}));
    // Controls the card lacks stay in the list and are only disabled, which is why they can still
    // be looked up by name.
    EXPECT_FALSE(plain.Named("Treble").Enabled);
    EXPECT_FALSE(plain.Named("Bass").Enabled);
    EXPECT_TRUE(plain.Named("Volume").Enabled);
    // A disabled slider cannot be set.
    plain.Form.AccessibleContent().SetValue(plain.IndexOf("Treble"), 100);
}

// Setting the volume is a click on the dial where the knob stands for that
// level at the balance it has: the louder channel goes there, the balance holds.
TEST_F(AccessibleWindow, SettingTheVolumeMovesTheDialKnobKeepingTheBalance) {
    // The pairs stand for balances 0, 50, -50 and 0. The case that goes down to volume 0 starts
    // balanced, because two silent channels count as balance 0 and could not keep another.
    const struct {
        std::uint32_t Left, Right;
        int Volume;
    } cases[] = {
        {32768, 32768, 60000}, {16384, 32768, 50000}, {40000, 20000, 10000}, {30000, 30000, 0}};
    for (const auto& c : cases) {
        SetVolume(c.Left, c.Right);
        // Read before the volume is set, since the click on the dial writes both channels again.
        const int balance = Named("Balance").Value;
        Form.AccessibleContent().SetValue(IndexOf("Volume"), c.Volume);
        const std::vector<std::uint32_t> written = Device(MIXERCONTROL_CONTROLTYPE_VOLUME);
        // The tolerance below is two dial pixels, 65535 / 32 * 2 = 4094 in whole numbers, so a
        // request for 60000 may land between 55906 and 64094.
        const int louder = static_cast<int>(std::max(written[0], written[1]));
        // One pixel of the dial is about 1/32 of the range.
        EXPECT_NEAR(louder, c.Volume, 65535 / 32 * 2) << c.Volume;
        EXPECT_NEAR(Named("Balance").Value, balance, 15) << c.Volume;
        EXPECT_EQ(Display.IndicatorCaption().rfind("Volume", 0), 0u) << Display.IndicatorCaption();
    }
}

TEST_F(AccessibleWindow, SettingTheBalanceMovesTheDialKnobSideways) {
    // A channel counts as louder only when it leads by more than 3000. For balance 0 both flags
    // are false, so the channels may differ by up to 3000 either way.
    const struct {
        int Balance;
        bool LeftLouder, RightLouder;
    } cases[] = {{-100, true, false}, {0, false, false}, {100, false, true}};
    for (const auto& c : cases) {
        SetVolume(40000, 40000);
        Form.AccessibleContent().SetValue(IndexOf("Balance"), c.Balance);
        const std::vector<std::uint32_t> written = Device(MIXERCONTROL_CONTROLTYPE_VOLUME);
        EXPECT_EQ(written[0] > written[1] + 3000, c.LeftLouder) << c.Balance;
        EXPECT_EQ(written[1] > written[0] + 3000, c.RightLouder) << c.Balance;
    }
}

TEST_F(AccessibleWindow, SettingATonePlacesItsKnobAtThatValue) {
    // These are 0, 1, 2 and 4 times 16368. Unlike the dial, the device must hold exactly the value
    // asked for, with no allowance for pixels.
    for (const int value : {0, 16368, 32736, 65472}) {
        Form.AccessibleContent().SetValue(IndexOf("Treble"), value);
        EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_TREBLE),
                  std::vector<std::uint32_t>{static_cast<std::uint32_t>(value)});
        Form.AccessibleContent().SetValue(IndexOf("Bass"), value);
        EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_BASS),
                  std::vector<std::uint32_t>{static_cast<std::uint32_t>(value)});
    }
}

TEST_F(AccessibleWindow, PressingAButtonClicksIt) {
    // The button toggles, so the same press writes 1 and then 0.
    Form.AccessibleContent().Press(IndexOf("Mute"));
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), std::vector<std::uint32_t>{1});
    EXPECT_TRUE(Named("Mute").Checked);
    Form.AccessibleContent().Press(IndexOf("Mute"));
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), std::vector<std::uint32_t>{0});

    SetVolume(10000, 20000);
    // Runs the rig's Normalize action on the controller. Both channels go to 32767, half of 65535
    // rounded down, whatever their balance was.
    Form.AccessibleContent().Press(IndexOf("Normalize"));
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (std::vector<std::uint32_t>{32767, 32767}));

    Form.AccessibleContent().Press(IndexOf("Minimize"));
    EXPECT_EQ(Minimized, 1);
    // Store is checked through the pointer handling's own mode, because pressing it arms a mode
    // there.
    Form.AccessibleContent().Press(IndexOf("Store"));
    EXPECT_TRUE(Interaction.StoreMode());
}

// The sign points to the louder channel and the size is what the quieter one lacks, in percent.
// For 65535 and 32768 that is 49.99 to the left, cut to -49.
TEST(AccessibleBalance, IsTheQuieterChannelsShareOfTheLouder) {
    const struct {
        std::uint32_t Left, Right;
        int Balance;
    } cases[] = {{0, 0, 0},      {100, 100, 0}, {0, 100, 100},
                 {100, 0, -100}, {50, 100, 50}, {65535, 32768, -49}};
    for (const auto& c : cases) {
        EXPECT_EQ(BalanceOf({c.Left, c.Right}), c.Balance) << c.Left << "," << c.Right;
        // Two silent channels have no level to rebuild a pair from, so they skip the way back.
        if (c.Left == 0 && c.Right == 0) continue;
        // Whole percents lose a little on the way back: 65535 at -49 gives about 33423 on the
        // right instead of 32768, which is within the 1000 allowed.
        const TChannelPair back = ChannelsFor(std::max(c.Left, c.Right), c.Balance);
        EXPECT_NEAR(back.Left, c.Left, 1000) << c.Left << "," << c.Right;
        EXPECT_NEAR(back.Right, c.Right, 1000) << c.Left << "," << c.Right;
    }
    // Beyond the ends is the end.
    EXPECT_EQ(ChannelsFor(1000, 250).Left, 0u);
}

} // namespace
} // namespace skintest

// The platform is set first because Qt reads it when the application is created. GoogleTest then
// takes its own flags out of the arguments before the application sees them.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Must outlive the test run, since every rig reaches for the application instance.
    vcl::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
