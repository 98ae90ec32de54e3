// Presets: what storing writes, what recalling sets, the fallbacks of a
// preset never stored, and the tray icon of the preset recalled last.

#include "WindowFixture.h"

namespace windowtest {
namespace {

using mm::MIXERCONTROL_CONTROLTYPE_BASS;
using mm::MIXERCONTROL_CONTROLTYPE_MUTE;
using mm::MIXERCONTROL_CONTROLTYPE_TREBLE;
using mm::MIXERCONTROL_CONTROLTYPE_VOLUME;
using Values = std::vector<std::uint32_t>;

// A hive starts with this signature and a blank line. TellsOnceOfASettingsFileItCannotUse shows
// what text without it leads to: the file is put aside and the user is told.
constexpr const char* Header = "Windows Registry Editor Version 5.00\n\n";

// Each line in `values` must bring its own newline; the one added here makes the blank line that
// ends the section.
std::string PresetSection(int preset, const std::string& values) {
    return "[HKEY_LOCAL_MACHINE\\" + PresetKey(preset) + "]\n" + values + "\n";
}

class Presets : public WindowFixture {
protected:
    // Goes through SetDevice four times, so it waits four display frames, and the window has taken
    // in the new values before the next step. Volume takes left then right; the others have one
    // channel.
    void SetAll(Values volume, std::uint32_t treble, std::uint32_t bass, std::uint32_t mute) {
        SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, std::move(volume));
        SetDevice(MIXERCONTROL_CONTROLTYPE_TREBLE, {treble});
        SetDevice(MIXERCONTROL_CONTROLTYPE_BASS, {bass});
        SetDevice(MIXERCONTROL_CONTROLTYPE_MUTE, {mute});
    }
};

TEST_F(Presets, StoreThenRecallRestoresAllFiveValues) {
    Start();
    SetAll({1000, 60000}, 2000, 3000, 1);
    PressStore();
    Click(25, 30); // preset 1, stored because Store is armed
    EXPECT_FALSE(Window->StoreMode());
    EXPECT_EQ(Window->Display().IndicatorText(), "STORED");

    // Every value now differs from what was stored, so the checks below can pass only if the
    // recall really wrote to the device. The same click recalls this time because storing disarmed
    // Store.
    SetAll({30000, 30000}, 40000, 50000, 0);
    Click(25, 30);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{1000, 60000}));
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_TREBLE), Values{2000});
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_BASS), Values{3000});
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{1});
    EXPECT_EQ(Window->Display().IndicatorText(), "PRESET 1");
}

// The registry value runs opposite to the mixer's: 1 means sound on, while the device's mute
// control is 1 when silent. The "muted" recall case below reads it the other way, from a stored 0
// to a device mute of 1.
TEST_F(Presets, MuteIsStoredAsOneForSoundOn) {
    Start();
    Window->StorePreset(2);
    registry::TRegistry key;
    key.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    // False forbids creating the key, so a preset that was not written fails here instead of
    // opening empty.
    ASSERT_TRUE(key.OpenKey(PresetKey(2), false));
    EXPECT_EQ(key.TryReadInteger("Mute"), 1);
    EXPECT_EQ(key.TryReadString("Name"), "Preset 2");
}

// Stored holds raw .reg value lines; the other fields are what the device must show after the
// recall. Volume is left, then right. Bass has no field and is not checked.
struct TRecallCase {
    const char* Name;
    std::string Stored;
    Values Volume;
    std::uint32_t Treble;
    std::uint32_t Mute;
};

class Recall : public Presets, public ::testing::WithParamInterface<TRecallCase> {};

TEST_P(Recall, SetsTheStoredValuesOrFallsBack) {
    const TRecallCase& c = GetParam();
    WriteHive(std::string(Header) + PresetSection(3, c.Stored));
    Start();
    // These values match no expected result, so a control the recall skipped would show up as 100,
    // 200 or 300. Mute starts at 1 because most cases expect 0.
    SetAll({100, 200}, 300, 400, 1);
    Window->RecallPreset(3);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), c.Volume);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_TREBLE), Values{c.Treble});
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{c.Mute});
}

// A missing or mistyped value falls back to 32767, the middle of 0 to 65535, and mute to sound on.
// In wrong_types the left volume of 16 is well formed but has no right one beside it, and both
// channels take 32767. In out_of_range, ffffffff must count as a large unsigned number and end at
// 65535; read as a signed -1 it would end at 0.
INSTANTIATE_TEST_SUITE_P(
    Stored, Recall,
    ::testing::Values(TRecallCase{"only_a_name", "\"Name\"=\"Night\"\n", {32767, 32767}, 32767, 0},
                      TRecallCase{"muted", "\"Mute\"=dword:00000000\n", {32767, 32767}, 32767, 1},
                      TRecallCase{
                          "wrong_types",
                          "\"Treble\"=\"loud\"\n\"LeftVolume\"=dword:00000010\n\"Mute\"=\"x\"\n",
                          {32767, 32767},
                          32767,
                          0},
                      // A hand-edited value past the control's bounds is brought inside them.
                      TRecallCase{"out_of_range",
                                  "\"Treble\"=dword:00100000\n\"LeftVolume\"=dword:ffffffff\n"
                                  "\"RightVolume\"=dword:00000005\n",
                                  {65535, 5},
                                  65535,
                                  0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Presets, NeverStoredRecallsUnderItsDefaultName) {
    Start();
    Window->RecallPreset(4);
    EXPECT_EQ(Window->Display().IndicatorText(), "PRESET 4");
    EXPECT_EQ(Window->Settings().FPresetNames[3], "Preset 4");
}

TEST_F(Presets, RecalledPresetIsHighlightedUntilTheDialIsTouched) {
    Start();
    Window->RecallPreset(2);
    // Checks all four icons, so a highlight on a wrong preset fails as well as a missing one.
    for (int preset = 1; preset <= PresetCount; ++preset)
        EXPECT_EQ(Window->Components().rxtiPreset()[preset - 1].Icon(),
                  TrayPictures.PresetIcon(preset, preset == 2))
            << preset;
    Click(39, 94);
    EXPECT_EQ(Window->Components().rxtiPreset()[1].Icon(), TrayPictures.PresetIcon(2, false));
}

// Preset 1 was never stored, so the tray click brings the fallback 32767 in place of 1000, which
// proves a recall and not a store. Store stays armed through it and is used up by the button
// click.
TEST_F(Presets, ArmedStoreStillRecallsFromTheTrayIconAndTheNextButtonStores) {
    Start();
    SetAll({1000, 1000}, 1000, 1000, 0);
    PressStore();
    Window->Components().rxtiPreset()[0].Click(vcl::TMouseButton::mbLeft, 0, 0);
    EXPECT_TRUE(Window->StoreMode());
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{32767, 32767}));
    Click(25, 30);
    EXPECT_EQ(Window->Display().IndicatorText(), "STORED");
    EXPECT_FALSE(Window->StoreMode());
}

class TrebleWithoutBass : public WindowFixture {
protected:
    // Card() runs before the base class is built, so it has to be static and use no member.
    TrebleWithoutBass() : WindowFixture({Card()}) {}
    static mm::TSimDeviceSpec Card() {
        mm::TSimDeviceSpec card = mm::SimulatedSoundCard();
        // Relies on bass being the last control of the first destination. If the simulated card's
        // order changes, another control goes; the Treble check below catches the case where that
        // is treble.
        card.Destinations[0].Controls.pop_back(); // bass
        return card;
    }
};

TEST_F(TrebleWithoutBass, StoringWritesNoBass) {
    Start();
    Window->StorePreset(1);
    registry::TRegistry key;
    key.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(key.OpenKey(PresetKey(1), false));
    EXPECT_TRUE(key.ValueExists("Treble"));
    EXPECT_FALSE(key.ValueExists("Bass"));
}

} // namespace
} // namespace windowtest
