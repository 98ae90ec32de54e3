// What the notification after a change made unseen says, and its setting:
// off at first, stored at shutdown, set from the options dialog.

#include "WindowFixture.h"

#include "main/ChangeNotice.h"
#include "main/SettingsTable.h"

namespace windowtest {
namespace {

struct TNoticeCase {
    int Level;
    bool Muted;
    const char* Body;
    const char* Icon;
    int Value;
};

// The cases sit at the borders of the icons: 33 is still low and 34 medium, while 67 is already
// high. Level 0 gets the muted icon without being muted. A muted 47 keeps its number in the text
// and the bar and changes only the icon and the suffix.
const TNoticeCase NoticeCases[] = {
    {0, false, "Volume 0", "audio-volume-muted", 0},
    {20, false, "Volume 20", "audio-volume-low", 20},
    {33, false, "Volume 33", "audio-volume-low", 33},
    {34, false, "Volume 34", "audio-volume-medium", 34},
    {67, false, "Volume 67", "audio-volume-high", 67},
    {100, false, "Volume 100", "audio-volume-high", 100},
    {47, true, "Volume 47 (muted)", "audio-volume-muted", 47},
};

TEST(VolumeNotice, SaysTheLevelAsTextAndAsTheBarsValueAndSaysMuted) {
    for (const TNoticeCase& c : NoticeCases) {
        SCOPED_TRACE(testing::Message() << c.Level << (c.Muted ? " muted" : ""));
        const session::TNotice notice = unMain::VolumeNotice(c.Level, c.Muted);
        EXPECT_EQ(notice.Summary, unMain::ProgramName);
        EXPECT_EQ(notice.Body, c.Body);
        EXPECT_EQ(notice.Icon, c.Icon);
        EXPECT_EQ(notice.Value, c.Value);
    }
}

using NotifyChangesSetting = WindowFixture;

// The setter alone is not expected to write. Destroying the window stores the settings, so the
// file is read after the reset, and a second window then shows that the value is loaded again.
TEST_F(NotifyChangesSetting, IsOffAtFirstAndStoredAtShutdown) {
    Start();
    EXPECT_FALSE(Window->Settings().FNotifyChanges);
    Window->SetNotifyChanges(true);
    Window.reset();
    EXPECT_NE(ReadHive().find("\"" + std::string(unMain::NotifyChangesValue) + "\"=dword:00000001"),
              std::string::npos)
        << ReadHive();
    EXPECT_TRUE(Start().Settings().FNotifyChanges);
}

} // namespace
} // namespace windowtest
