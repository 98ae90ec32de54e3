// What the window offers beyond its buttons: the wheel on the dial, the
// sliders and the tray icons, the middle button on the tray icon, and the
// keyboard's volume keys with their setting.

#include "WindowFixture.h"

#include "main/SettingsTable.h"
#include "platform/vcl/VirtualKeys.h"
#include "window/KnobMapping.h"

namespace windowtest {
namespace {

using mm::MIXERCONTROL_CONTROLTYPE_MUTE;
using mm::MIXERCONTROL_CONTROLTYPE_TREBLE;
using mm::MIXERCONTROL_CONTROLTYPE_VOLUME;
using Values = std::vector<std::uint32_t>;

constexpr int Notch = window::WheelNotchDelta;
// What one notch adds to the louder channel; the other one follows in proportion.
constexpr int VolumeStep = 1424;
constexpr int TrebleStep = 1023;
constexpr int TrebleKnobY = (window::TrebleTrackRect.Top + window::TrebleTrackRect.Bottom) / 2;
// A spot where the wheel changes neither volume nor treble.
constexpr int DragX = 30, DragY = 8;

class Beyond : public WindowFixture {
protected:
    Beyond() { Start(); }
    void Wheel(int delta, int x, int y) { Window->FormMouseWheel(delta, x, y); }
};

// The louder channel goes from 20000 to 21424, and the other keeps its ratio: 10000 * 21424 /
// 20000 = 10712. The three thirds together undo exactly this step, so the part of a notch already
// turned has to be carried from call to call.
TEST_F(Beyond, TheWheelOnTheDialStepsTheVolumeKeepingTheBalanceAndSmoothDeltasAddUp) {
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {10000, 20000});
    Wheel(Notch, window::DialCentreX, window::DialCentreY);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{10712, 21424}));
    EXPECT_EQ(Window->Display().IndicatorText().substr(0, 6), "VOLUME");
    // A smooth-scrolling device: three thirds make one notch down.
    for (int third = 0; third < 3; ++third)
        Wheel(-Notch / 3, window::DialCentreX, window::DialCentreY);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{10000, 20000}));
}

// As a dial move: a recalled preset's tray icon is no longer highlighted.
TEST_F(Beyond, TheWheelEndsTheRecalledPresetsHighlight) {
    const window::TTrayPictures pictures;
    for (const int y : {window::DialCentreY, TrebleKnobY}) {
        // Recalled in each round, because the wheel turn of the round before has ended the
        // highlight. Presets count from 1, so preset 2 is entry 1.
        Window->RecallPreset(2);
        ASSERT_EQ(Window->Components().rxtiPreset()[1].Icon(), pictures.PresetIcon(2, true));
        Wheel(-Notch, window::DialCentreX, y);
        EXPECT_EQ(Window->Components().rxtiPreset()[1].Icon(), pictures.PresetIcon(2, false)) << y;
    }
}

TEST_F(Beyond, TheWheelMovesASliderByItsStepAndNothingElsewhere) {
    const Values treble = Device(MIXERCONTROL_CONTROLTYPE_TREBLE);
    Wheel(Notch, window::ToneKnobMiddleX, TrebleKnobY);
    const Values raised = Device(MIXERCONTROL_CONTROLTYPE_TREBLE);
    // The first value is read next, so an empty answer has to end the test here.
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised[0], treble[0] + TrebleStep);
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {10000, 20000});
    Wheel(Notch, DragX, DragY);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{10000, 20000}));
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_TREBLE), raised);
}

// One notch down from 20000 gives 18576; the volume icon then adds 2 * 1424 = 2848, which makes
// 21424.
TEST_F(Beyond, TheWheelOnTheTrayIconsStepsTheVolume) {
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {20000, 20000});
    Window->Components().TrayIcon().Wheel(-Notch);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{18576, 18576}));
    // The volume icon: a notch is one of its clicks, two steps.
    Window->Components().rxtiAdjust().Wheel(Notch);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME),
              (Values{18576 + 2 * VolumeStep, 18576 + 2 * VolumeStep}));
}

// A second middle click straight after the first turns the mute off again, so the two count as
// separate clicks and not as a double click.
TEST_F(Beyond, TheMiddleButtonOnTheTrayIconMutesAtOnceWithoutTheTimer) {
    Window->Components().TrayIcon().Click(vcl::TMouseButton::mbMiddle, 900, 740);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{1});
    EXPECT_FALSE(Window->Components().tmDoubleClick().Enabled());
    Window->Components().TrayIcon().Click(vcl::TMouseButton::mbMiddle, 900, 740);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{0});
}

// Both keys do nothing at first because the setting starts off. After that, two key downs without
// a key up give 22848, and one step down leaves 21424.
TEST_F(Beyond, TheVolumeKeysActOnKeyDownOnlyWhenOn) {
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {20000, 20000});
    Window->FormKeyDown(vcl::VK_VOLUME_UP);
    Window->FormKeyDown(vcl::VK_VOLUME_MUTE);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{20000, 20000}));
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{0});

    Window->SetMediaKeys(true);
    // Held down: every repeat is one more step.
    Window->FormKeyDown(vcl::VK_VOLUME_UP);
    Window->FormKeyDown(vcl::VK_VOLUME_UP);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME),
              (Values{20000 + 2 * VolumeStep, 20000 + 2 * VolumeStep}));
    Window->FormKeyDown(vcl::VK_VOLUME_DOWN);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME),
              (Values{20000 + VolumeStep, 20000 + VolumeStep}));
    Window->FormKeyDown(vcl::VK_VOLUME_MUTE);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{1});
}

// Global hotkeys let both M and the volume key through, even with the volume keys' own setting
// off. Without them the volume key passes only when that setting is on, and Control and M stay
// out.
TEST_F(Beyond, TheHookHandsOnTheHotkeysOnlyWhenTheyAreGlobal) {
    struct TCase {
        bool Global, Volume;
        int Key;
        bool Passes;
    };
    const TCase cases[] = {
        {false, true, vcl::VK_VOLUME_UP, true},
        {false, true, vcl::VK_CONTROL, false},
        {false, true, 'M', false},
        {false, false, vcl::VK_VOLUME_UP, false},
        {true, false, vcl::VK_VOLUME_UP, true},
        {true, false, 'M', true},
    };
    // Both settings are set for each row, so no row depends on the one before.
    for (const TCase& c : cases) {
        Window->SetGlobalHotkeys(c.Global);
        Window->SetMediaKeys(c.Volume);
        EXPECT_EQ(Window->HookKeyPasses(c.Key), c.Passes)
            << "global " << c.Global << " volume " << c.Volume << " key " << c.Key;
    }
}

TEST_F(Beyond, TheVolumeKeysSettingIsOffAtFirstAndStoredAtShutdown) {
    EXPECT_FALSE(Window->Settings().FMediaKeys);
    Window->SetMediaKeys(true);
    // Destroying the window is what stores the settings, so the hive is read only afterwards. The
    // Start below then builds a new window from that hive.
    Window.reset();
    EXPECT_NE(ReadHive().find("\"" + std::string(unMain::MediaKeysValue) + "\"=dword:00000001"),
              std::string::npos)
        << ReadHive();
    EXPECT_TRUE(Start().Settings().FMediaKeys);
}

// The constructor does not start the window, since a test may first have to store a card or take
// one away.
class ChosenCard : public WindowFixture {
protected:
    ChosenCard() : WindowFixture(TwoSoundCards()) {}
    // The hive is written before Start, because the stored card is looked up when the window
    // opens.
    void StartWithCard(const std::string& name) {
        WriteHive("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" +
                  std::string(MainKey) + "]\n\"" + std::string(unMain::MixerDeviceValue) + "\"=\"" +
                  name + "\"\n");
        Start();
    }
    // Control IDs are asked for per device, so a test can read the volume of either card,
    // whichever one the window uses.
    std::uint32_t VolumeId(std::uint32_t device) const {
        return System.ControlID(device, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                                MIXERCONTROL_CONTROLTYPE_VOLUME);
    }
};

TEST_F(ChosenCard, TheDefaultPlaysUntilACardIsChosenAndTheChoiceIsStored) {
    Start();
    EXPECT_EQ(Window->Settings().FMixerDevice, "");
    Window->SetMixerDevice(SecondCardName);
    // A press on the dial at y 62 sets 64974; finding it on device 1 shows that the choice takes
    // effect without a restart.
    Window->FormMouseDown(vcl::TMouseButton::mbLeft, {}, window::DialCentreX, 62);
    EXPECT_EQ(System.DeviceValues(1, VolumeId(1)), (Values{64974, 64974}));
    Window.reset();
    EXPECT_NE(ReadHive().find("\"MixerDevice\"=\"USB Headset\""), std::string::npos) << ReadHive();
}

TEST_F(ChosenCard, AStoredCardOpensAtStartAndOneThatIsGoneFallsBackSayingSoOnce) {
    StartWithCard(SecondCardName);
    EXPECT_FALSE(Window->Display().IndicatorText().starts_with("CARD MISSING"));
    Window->FormMouseDown(vcl::TMouseButton::mbLeft, {}, window::DialCentreX, 62);
    EXPECT_EQ(System.DeviceValues(1, VolumeId(1)), (Values{64974, 64974}));
    // The first window is closed before the card goes, so that the second one meets the loss at
    // its start.
    Window.reset();

    System.SetDevicePresent(1, false);
    StartWithCard(SecondCardName);
    EXPECT_TRUE(Window->Display().IndicatorText().starts_with("CARD MISSING"))
        << Window->Display().IndicatorText();
    // At y 126 the dial gives 541, and reading it from device 0 shows that the fallback card took
    // the press.
    Window->FormMouseDown(vcl::TMouseButton::mbLeft, {}, window::DialCentreX, 126);
    EXPECT_EQ(System.DeviceValues(0, VolumeId(0)), (Values{541, 541}));
    // The choice stays for when the card is back.
    EXPECT_EQ(Window->Settings().FMixerDevice, SecondCardName);
    // After the press and the leaving mouse the message does not come back.
    Window->FormMouseLeave();
    EXPECT_FALSE(Window->Display().IndicatorText().starts_with("CARD MISSING"));
}

} // namespace
} // namespace windowtest
