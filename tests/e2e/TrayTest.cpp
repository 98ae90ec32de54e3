// The window hides to the tray and comes back: by clicks on the tray
// icon, at start-up when it ended hidden, and after idling.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace e2e {
namespace {

// The program's double-click time and a margin for a busy machine.
constexpr auto PastDoubleClick = 1500ms;

using TrayOnDesktop = KorvaneOnDesktop;

TEST_F(TrayOnDesktop, AClickHidesTheWindowAndTheNextShowsItAgain) {
    const TWindow icon = MainIcon();
    ClickWindow(icon);
    EXPECT_TRUE(support::WaitUntil([&] { return Hidden(); }, ReactTimeout))
        << "a click on the tray icon does not hide the window";
    EXPECT_FALSE(TrayIcons().empty()) << "the tray icon went with the window";
    ClickWindow(icon);
    EXPECT_TRUE(support::WaitUntil([&] { return Shown(); }, ReactTimeout))
        << "a second click on the tray icon does not show the window";
}

class LaunchingFromTray : public TrayOnDesktop {
protected:
    // Runs before SetUp(), so the script is in place before the program can be started. Closing
    // the stream first writes the text out and frees the file, since Linux refuses to execute a
    // file still open for writing. The owner permissions add the execute bit.
    LaunchingFromTray() {
        std::ofstream script(Script);
        script << "#!/bin/sh\ntouch " << Marker << "\n";
        script.close();
        std::filesystem::permissions(Script, std::filesystem::perms::owner_all);
    }

    TStoredSettings Settings() const override {
        return {{StringLine("DefaultPopupMenuCommand", Script)}, {}};
    }

    // Both paths are built from the base's Folder, so they are ready when the constructor body
    // writes the script and when Settings() names it.
    const std::string Script = Folder.Path() + "/mixer.sh";
    const std::string Marker = Folder.Path() + "/mixer-ran";
};

TEST_F(LaunchingFromTray, ADoubleClickStartsTheCommandAndLeavesTheWindowShown) {
    ClickWindow(MainIcon(), 2);
    EXPECT_TRUE(support::WaitUntil([&] { return std::filesystem::exists(Marker); }, ReactTimeout))
        << "the command did not run";
    // The marker proves only that the command ran. A click of the pair taken as a single one could
    // still hide the window a little later, so the check waits until that time has passed.
    std::this_thread::sleep_for(PastDoubleClick);
    EXPECT_TRUE(Shown()) << "a double click hid the window";
}

class StartingHidden : public TrayOnDesktop {
protected:
    TStoredSettings Settings() const override { return {{DwordLine("FStartMinimized", 1)}, {}}; }
    // The window shows only for a moment: nothing to wait for.
    void SetUp() override { StartKorvane(); }
};

TEST_F(StartingHidden, EndsHiddenWithItsIconInTheTray) {
    MainIcon();
    // A fixed pause, not a poll: a poll for Hidden() would be content with the first hidden
    // moment, even one before the window's brief showing. What counts here is the state after
    // start-up has settled.
    std::this_thread::sleep_for(PastDoubleClick);
    EXPECT_TRUE(Hidden()) << "the window stays shown";
    EXPECT_FALSE(TrayIcons().empty()) << "no icon in the tray";
}

class IdlingOnDesktop : public TrayOnDesktop {
protected:
    TStoredSettings Settings() const override {
        return {{DwordLine("FIdleMinimize", 1), DwordLine("FIdleTime", 1)}, {}};
    }
};

TEST_F(IdlingOnDesktop, HidesAboutASecondAfterAClickOnTheBody) {
    // The wait polls, so the test ends as soon as the window is hidden; ReactTimeout only bounds
    // how late that may come.
    Click(BodyPoint);
    EXPECT_TRUE(support::WaitUntil([&] { return Hidden(); }, ReactTimeout))
        << "the window does not hide when idle";
}

} // namespace
} // namespace e2e
