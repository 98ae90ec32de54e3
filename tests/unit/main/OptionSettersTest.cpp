// The option setters: the current value changes and writes nothing, a new
// one updates the window, its tray icons or a timer and stores what must be
// stored at once; the main-key writes pass a failure on.

#include "WindowFixture.h"

#include "platform/registry/RegistryErrors.h"

#include <functional>

namespace windowtest {
namespace {

using OptionSetters = WindowFixture;

struct TUnchangedCase {
    const char* Name;
    std::function<void(TfmMain&)> SetCurrent;
};

// The arguments are the values a window has after starting without a settings file. If a default
// changes, its argument here must change with it, or the case no longer sets the current value.
TEST_F(OptionSetters, TheCurrentValueChangesAndWritesNothing) {
    const TUnchangedCase cases[] = {
        {"FTrayIconOriginal", [](TfmMain& w) { w.SetTrayIconOriginal(0); }},
        {"FTrayIconMuted", [](TfmMain& w) { w.SetTrayIconMuted(0); }},
        {"FIdleTime", [](TfmMain& w) { w.SetIdleTime(5); }},
        {"FIdleMinimize", [](TfmMain& w) { w.SetIdleMinimize(false); }},
        {"FAlwaysOnTop", [](TfmMain& w) { w.SetAlwaysOnTop(true); }},
        {"FShowTooltips", [](TfmMain& w) { w.SetShowTooltips(false); }},
        {"FDoubleClickMute", [](TfmMain& w) { w.SetDoubleClickMute(false); }},
    };
    Start();
    // Read after the start, so anything written while starting is part of the comparison.
    const std::string before = ReadHive();
    for (const TUnchangedCase& c : cases) {
        c.SetCurrent(*Window);
        EXPECT_EQ(ReadHive(), before) << c.Name;
    }
    // The idle setters ran with their current values, so the timer is still off and its interval
    // is the default 5 seconds in milliseconds.
    EXPECT_FALSE(Window->Components().tmIdleMin().Enabled());
    EXPECT_EQ(Window->Components().tmIdleMin().Interval(), 5000);
}

TEST_F(OptionSetters, MainKeySettersStoreAtOnce) {
    Start();
    Window->SetAlwaysOnTop(false);
    // Tooltips are off at first, and setting the current value writes nothing. Going through true
    // makes the second call a real change, so that a 0 is written.
    Window->SetShowTooltips(true);
    Window->SetShowTooltips(false);
    Window->SetDoubleClickMute(true);
    EXPECT_FALSE(Window->Components().Form().StayOnTop());
    EXPECT_FALSE(Window->GetShowTooltips());
    const std::string hive = ReadHive();
    EXPECT_NE(hive.find("\"FAlwaysOnTop\"=dword:00000000"), std::string::npos) << hive;
    EXPECT_NE(hive.find("\"FShowTooltips\"=dword:00000000"), std::string::npos) << hive;
    EXPECT_NE(hive.find("\"FDoubleClickMute\"=dword:00000001"), std::string::npos) << hive;
}

TEST_F(OptionSetters, AFailedMainKeyWriteIsRaisedAfterTheWindowChanged) {
    Start();
    std::filesystem::remove(HiveFile());
    // A directory in the file's place makes the write fail. Setting the option then has to raise
    // the error, but after the field and the form have changed, so the option holds for this
    // session.
    std::filesystem::create_directory(HiveFile());
    try {
        Window->SetAlwaysOnTop(false);
        ADD_FAILURE() << "no error";
    } catch (const registry::ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'FAlwaysOnTop'");
    }
    EXPECT_FALSE(Window->Settings().FAlwaysOnTop);
    EXPECT_FALSE(Window->Components().Form().StayOnTop());
    // Frees the path again; the window stores its settings there when it shuts down.
    std::filesystem::remove(HiveFile());
}

// There is one design for each state, and the icon shows the one of the current state. Changing
// the other is stored but not seen until the device reports the switch: muted design 3 appears
// after the mute, original design 2 after the sound is back.
TEST_F(OptionSetters, TrayIconDesignsShowOnlyInTheirStateAndAreStored) {
    Start();
    const TTrayPictures pictures;
    Window->SetTrayIconMuted(3);
    EXPECT_EQ(Window->Components().TrayIcon().Icon(), pictures.Icon(false, 0)) << "not muted";
    // Muted, as the device reports it.
    SetDevice(mm::MIXERCONTROL_CONTROLTYPE_MUTE, {1});
    EXPECT_EQ(Window->Components().TrayIcon().Icon(), pictures.Icon(true, 3));
    Window->SetTrayIconOriginal(2);
    EXPECT_EQ(Window->Components().TrayIcon().Icon(), pictures.Icon(true, 3)) << "still muted";
    SetDevice(mm::MIXERCONTROL_CONTROLTYPE_MUTE, {0});
    EXPECT_EQ(Window->Components().TrayIcon().Icon(), pictures.Icon(false, 2));
    const std::string hive = ReadHive();
    EXPECT_NE(hive.find("\"FTrayIconOriginal\"=dword:00000002"), std::string::npos) << hive;
    EXPECT_NE(hive.find("\"FTrayIconMuted\"=dword:00000003"), std::string::npos) << hive;
}

// The designs are numbered 0 to 3. A number such as 9, which a settings file could also hold,
// falls back to design 0 instead of reaching past the pictures.
TEST_F(OptionSetters, ADesignOutsideTheFourShowsDesignZero) {
    Start();
    Window->SetTrayIconOriginal(9);
    EXPECT_EQ(Window->Components().TrayIcon().Icon(), TTrayPictures().Icon(false, 0));
}

// Interval and switch are independent: 12 seconds become 12000 ms without starting the timer, and
// the switch starts and stops it.
TEST_F(OptionSetters, TheIdleTimeChangesTheIntervalAndTheSwitchRunsTheTimer) {
    Start();
    Window->SetIdleTime(12);
    EXPECT_EQ(Window->Components().tmIdleMin().Interval(), 12000);
    EXPECT_FALSE(Window->Components().tmIdleMin().Enabled());
    Window->SetIdleMinimize(true);
    EXPECT_TRUE(Window->Components().tmIdleMin().Enabled());
    Window->SetIdleMinimize(false);
    EXPECT_FALSE(Window->Components().tmIdleMin().Enabled());
}

// Calls are not counted: after two calls with true, one with false is enough to take the icon
// away.
TEST_F(OptionSetters, TheVolumeIconFollowsEveryCall) {
    Start();
    Window->SetTrayAdjust(true);
    Window->SetTrayAdjust(true);
    EXPECT_TRUE(Window->Components().rxtiAdjust().Active());
    Window->SetTrayAdjust(false);
    EXPECT_FALSE(Window->Components().rxtiAdjust().Active());
}

} // namespace
} // namespace windowtest
