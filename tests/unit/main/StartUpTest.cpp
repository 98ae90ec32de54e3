// Start-up and shutdown against the settings file: defaults, the keys a
// first run creates, unreadable values, no sound card, the shutdown batch.

#include "WindowFixture.h"

#include "platform/vcl/Screen.h"
#include "window/WindowShape.h"

#include <limits>

#include <sys/inotify.h>
#include <unistd.h>

namespace windowtest {
namespace {

constexpr const char* Header = "Windows Registry Editor Version 5.00\n\n";
const std::string MainSection = "[HKEY_LOCAL_MACHINE\\" + std::string(MainKey) + "]\n";
// Both section strings hold only the heading. Whoever appends values adds the blank line that
// closes the section.
const std::string ColorsSection = "[HKEY_LOCAL_MACHINE\\" + std::string(ColorsKey) + "]\n";

class StartUp : public WindowFixture {};

// The folder is new and holds no hive, so whatever is read here comes from the defaults and from
// what start-up itself created.
TEST_F(StartUp, FirstRunCreatesTheKeysTakesTheDefaultsAndSitsBottomRight) {
    TfmMain& window = Start();
    registry::TRegistry store;
    store.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(store.KeyExists(MainKey));
    EXPECT_TRUE(store.KeyExists(ColorsKey));
    for (int preset = 1; preset <= PresetCount; ++preset)
        EXPECT_TRUE(store.KeyExists(PresetKey(preset))) << preset;

    EXPECT_EQ(window.Scheme(), DefaultColourScheme);
    EXPECT_EQ(window.Settings().FPresetNames[0], "Preset 1");
    EXPECT_EQ(window.Settings().FPresetNames[3], "Preset 4");
    EXPECT_EQ(window.Settings().FPopupMenuName, "Mixer");
    EXPECT_EQ(window.Components().miMixer().Caption(), "Mixer");
    EXPECT_EQ(window.Settings().FDefaultPopupMenuCommand, "SNDVOL32.EXE");
    EXPECT_TRUE(window.Settings().FAlwaysOnTop);
    // The setting must also reach the form, not just the settings object. The idle timer is alike:
    // the default of 5 seconds becomes 5000 milliseconds.
    EXPECT_TRUE(window.Components().Form().StayOnTop());
    EXPECT_EQ(window.Components().tmIdleMin().Interval(), 5000);
    EXPECT_TRUE(window.Components().tmIndicator().Enabled());
    EXPECT_FALSE(window.Components().tmStartUp().Enabled());

    // Without a known work area the whole screen is used, the same fallback that WindowPlace
    // checks for PlaceFromSettings.
    const vcl::TRect area = vcl::WorkAreaRect().value_or(vcl::ScreenRect());
    EXPECT_EQ(window.Components().Form().Left(), area.Right - WindowWidth);
    EXPECT_EQ(window.Components().Form().Top(), area.Bottom - WindowHeight);
    EXPECT_EQ(window.Ranges().Volume.Max, 65535);
    // The volume tray icon moves by two of these steps, 2848, so a change here also changes the
    // numbers in TrayTest.
    EXPECT_EQ(window.Ranges().Volume.Step, 1424);
    EXPECT_EQ(window.Ranges().Treble.Step, 1023);
    EXPECT_TRUE(Messages.empty());
}

// Every replacement of the file waits for the disk: the keys a first run
// makes are written together.
TEST_F(StartUp, FirstRunWritesTheFileOnce) {
    // Non-blocking, so that the read loop below ends once the queued events are used up instead of
    // waiting for more.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The folder is watched because the hive does not exist yet and a rename would put a new file
    // in its place. IN_MOVED_TO catches a replacement by rename, IN_CLOSE_WRITE a write in place.
    // The watch must be set before Start, or the events are missed.
    ASSERT_GE(inotify_add_watch(watch, Folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    Start();
    int replacements = 0;
    // The buffer is read through inotify_event pointers and so needs that type's alignment.
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
        for (char* at = events; at < events + got;) {
            // Records vary in size: a fixed head, then `len` bytes of padded name, so the next one
            // starts at sizeof(inotify_event) + len. Other files in the folder, such as the lock
            // file, raise events too; only those with the hive's name count.
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0 && HiveFile().filename() == event->name) ++replacements;
            at += sizeof(inotify_event) + event->len;
        }
    close(watch);
    EXPECT_EQ(replacements, 1);
    // With a single write counted, finding the last preset's key shows that this write already
    // held it.
    EXPECT_NE(ReadHive().find(PresetKey(PresetCount)), std::string::npos);
}

// A wrong type counts as no value: "ten" gives an idle time of 5, and the text "300" is not parsed
// as a double-click speed, so 500 stays. FReverse is a readable number, and 2 counts as true like
// any value but 0.
TEST_F(StartUp, UnreadableValuesTakeTheirDefaults) {
    WriteHive(std::string(Header) + MainSection +
              "\"FIdleTime\"=\"ten\"\n\"PopupMenuName\"=\"\"\n\"FReverse\"=dword:00000002\n\n" +
              ColorsSection + "\"FGradientType\"=dword:00000007\n\"FBkgColor\"=\"red\"\n\n" +
              "[HKEY_CURRENT_USER\\Control Panel\\Mouse]\n\"DoubleClickSpeed\"=\"300\"\n");
    TfmMain& window = Start();
    EXPECT_EQ(window.Settings().FIdleTime, 5);
    EXPECT_EQ(window.Settings().FPopupMenuName, "Mixer");
    EXPECT_TRUE(window.Settings().FReverse);
    EXPECT_EQ(window.Scheme().FGradientType, gtRadial);
    EXPECT_EQ(window.Scheme().FBkgColor, DefaultColourScheme.FBkgColor);
    EXPECT_EQ(window.Components().tmDoubleClick().Interval(), 500);
}

// 7fffffff seconds is 2147483647, and times 1000 it no longer fits an int, so the interval stops
// at the largest int instead of wrapping. A double-click time of 0 is a readable number but still
// gives way to 500.
TEST_F(StartUp, HandEditedTimesThatCannotWorkAreTamed) {
    WriteHive(std::string(Header) + MainSection + "\"FIdleTime\"=dword:7fffffff\n\n" +
              "[HKEY_CURRENT_USER\\Control Panel\\Mouse]\n\"DoubleClickSpeed\"=dword:00000000\n");
    TfmMain& window = Start();
    EXPECT_EQ(window.Components().tmDoubleClick().Interval(), 500);
    EXPECT_EQ(window.Components().tmIdleMin().Interval(), std::numeric_limits<int>::max());
}

// Hex 14 is 20 and hex 12c is 300. X is 0 on purpose: a stored zero is a real position and must
// not be taken for a missing one, which would send the window to the right edge.
TEST_F(StartUp, StoredDoubleClickSpeedAndPositionAreTaken) {
    WriteHive(std::string(Header) + MainSection + "\"X\"=dword:00000000\n\"Y\"=dword:00000014\n\n" +
              "[HKEY_CURRENT_USER\\Control Panel\\Mouse]\n\"DoubleClickSpeed\"=dword:0000012c\n");
    TfmMain& window = Start();
    EXPECT_EQ(window.Components().tmDoubleClick().Interval(), 300);
    EXPECT_EQ(window.Components().Form().Left(), 0);
    EXPECT_EQ(window.Components().Form().Top(), 20);
}

class NoSoundCard : public WindowFixture {
protected:
    // An empty device list replaces the fixture's default of one simulated card.
    NoSoundCard() : WindowFixture({}) {}
};

TEST_F(NoSoundCard, SaysSoAndWritesNothingAtShutdown) {
    // Capture has to begin before Start, because the message is printed while the window is being
    // built.
    testing::internal::CaptureStderr();
    Start();
    // rfind from position 0 tests only the beginning of the text, so other output may follow the
    // message.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Korvane: Sound card not found\n", 0),
              0u);
    EXPECT_EQ(Messages, std::vector<std::string>{"Sound card not found"});
    EXPECT_TRUE(TestApplication().Terminated());
    // A script that started it can tell.
    EXPECT_EQ(TestApplication().ExitCode(), 1);
    // Destroying the window runs its shutdown. The main key exists, as OpenKey may not create it,
    // but values of the shutdown batch are absent.
    Window.reset();
    registry::TRegistry store;
    store.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(store.OpenKey(MainKey, false));
    EXPECT_FALSE(store.ValueExists("X"));
    EXPECT_FALSE(store.ValueExists("FMinimizeInTray"));
}

TEST_F(StartUp, ShutdownWritesTheBatchInOrder) {
    Start();
    Window.reset();
    const std::string hive = ReadHive();
    const char* order[] = {"\"X\"",
                           "\"Y\"",
                           "\"FSchemeName\"",
                           "\"FIdleTime\"",
                           "\"ShowPresetTrayIcon1\"",
                           "\"ShowPresetTrayIcon4\"",
                           "\"FIdleMinimize\"",
                           "\"FAlwaysOnTop\"",
                           "\"FTrayAdjust\"",
                           "\"FHideIfNotInUse\"",
                           "\"FMinimizeInTray\"",
                           "\"FDoubleClickMute\"",
                           "\"FReverse\"",
                           "\"FNormalizeBass\"",
                           "\"FNormalizeTreble\"",
                           "\"FNormalizeBalance\"",
                           "\"FNormalizeVolume\"",
                           "\"FStartMinimized\"",
                           "\"FGlobalHotkeys\""};
    std::size_t at = 0;
    for (const char* name : order) {
        // The search goes on from the last hit, so a name that stands earlier gives npos just like
        // a missing one. The quotes keep a name from matching inside a longer one. Other values
        // may stand between those listed.
        const std::size_t found = hive.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " missing or out of order in\n" << hive;
        at = found;
    }
    EXPECT_NE(hive.find("\"FMinimizeInTray\"=dword:00000001"), std::string::npos);
}

// An empty X stands for a coordinate that could not be read from the settings.
struct TPlaceCase {
    const char* Name;
    std::optional<std::int32_t> X;
    int ExpectedLeft;
};

// The window is 80 by 134. No X puts it at 1024 - 80 = 944, and so does 2000, past the screen.
// 1024 itself is still accepted, and 1000 stays though 56 pixels hang over. No Y gives 740 - 134 =
// 606 from the work area, or 768 - 134 = 634 from the screen when there is no work area.
TEST(WindowPlace, StoredCoordinatesAreClampedToTheScreen) {
    const vcl::TRect screen{0, 0, 1024, 768};
    const vcl::TRect workArea{0, 0, 1024, 740};
    const TPlaceCase cases[] = {
        {"unreadable: work area's right edge", std::nullopt, 944},
        {"past the screen", 2000, 944},
        {"negative", -5, 0},
        {"partly off the screen stays", 1000, 1000},
        {"at the screen's edge stays", 1024, 1024},
        {"inside", 100, 100},
    };
    for (const TPlaceCase& c : cases) {
        EXPECT_EQ(PlaceFromSettings(c.X, 10, screen, workArea, 80, 134).Left, c.ExpectedLeft)
            << c.Name;
    }
    EXPECT_EQ(PlaceFromSettings(std::nullopt, std::nullopt, screen, workArea, 80, 134).Top, 606);
    EXPECT_EQ(PlaceFromSettings(std::nullopt, std::nullopt, screen, std::nullopt, 80, 134).Top,
              634);
}

// A file the program cannot use is put aside and the user told where, once;
// one it cannot write back is told at start-up, not only at the end.
TEST_F(StartUp, TellsOnceOfASettingsFileItCannotUse) {
    WriteHive("written by some other program\n");
    Start();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("could not be used"), std::string::npos) << Messages[0];
    Window.reset();
    // Cleared only after the old window is gone, so that nothing said at its shutdown is counted
    // against the second start.
    Messages.clear();
    Start();
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Messages.empty()) << Messages.front();
}

TEST_F(StartUp, TellsAtOnceWhenTheSettingsCannotBeSaved) {
    // This first run leaves a good hive behind, so the message below can come only from the
    // blocked lock file.
    Start();
    Window.reset();
    // A folder where the lock file goes: no write can be made.
    fs::remove(HiveFile().string() + ".lock");
    fs::create_directory(HiveFile().string() + ".lock");
    Messages.clear();
    Start();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("Settings cannot be saved"), std::string::npos) << Messages[0];
    // Frees the lock's path before the fixture destroys the window, whose shutdown writes the
    // settings.
    fs::remove(HiveFile().string() + ".lock");
}

} // namespace
} // namespace windowtest
