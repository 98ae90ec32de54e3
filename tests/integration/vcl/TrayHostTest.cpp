// A tray icon on a desktop whose tray host comes after the icon: it waits,
// docks when the tray appears, and is drawn at the size the tray asks for.

#include "DesktopMain.h"

#include "ChildProcess.h"
#include "platform/vcl/IconScale.h"
#include "platform/vcl/TrayIcon.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace vcltest {
namespace {

using namespace std::chrono_literals;

constexpr auto TrayTimeout = 10s;
constexpr auto LayoutPause = 100ms;
constexpr int Side = vcl::TIconPicture::Size;

// Neighbours differ everywhere, so any smoothing shows as a colour no
// pixel of the picture has.
std::uint32_t CheckerColour(int x, int y) {
    const std::uint32_t red = static_cast<std::uint32_t>(x * 16);
    const std::uint32_t green = static_cast<std::uint32_t>(y * 16);
    const std::uint32_t blue = (x + y) % 2 ? 0xff : 0x00;
    return red << 16 | green << 8 | blue;
}

vcl::TIconPicture Checkerboard() {
    vcl::TIconPicture icon;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const std::uint32_t rgb = CheckerColour(x, y);
            icon.Rgb.insert(icon.Rgb.end(),
                            {static_cast<std::uint8_t>(rgb >> 16),
                             static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)});
            icon.Opaque.push_back(true);
        }
    return icon;
}

// trayer as the tray host, its icons `iconSize` pixels high.
std::unique_ptr<support::TRunningProgram> StartTray(int iconSize) {
    return std::make_unique<support::TRunningProgram>(
        std::vector<std::string>{"trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                                 "request", "--height", std::to_string(iconSize)},
        support::TProgramOptions{{}, Folder() + "/trayer.log", false});
}

std::vector<support::TWindow> OurWindows() {
    return Screen().WindowsOf(getpid());
}

TEST(TrayHost, AnIconWaitingForATrayDocksWhenOneAppears) {
    vcl::TTrayIcon icon;
    int appeared = 0;
    icon.OnTrayAvailable = [&] { ++appeared; };
    icon.SetIcon(Checkerboard());
    icon.SetActive(true);
    EXPECT_FALSE(vcl::TTrayIcon::TrayAvailable());
    ProcessFor(300ms);
    EXPECT_TRUE(OurWindows().empty()) << "an icon showed without a tray";

    const auto tray = StartTray(Side);
    ASSERT_TRUE(ProcessUntil([&] { return appeared > 0; }, TrayTimeout))
        << "the tray's arrival was not reported";
    EXPECT_TRUE(vcl::TTrayIcon::TrayAvailable());
    EXPECT_TRUE(ProcessUntil([&] { return !OurWindows().empty(); }, TrayTimeout))
        << "the icon did not dock in the tray that appeared";
    EXPECT_EQ(appeared, 1);
}

// The tray sets the icon window's size (its height here); the picture is
// centred in it at the largest whole scale its square takes.
class TrayIconSize : public ::testing::TestWithParam<int> {};

TEST_P(TrayIconSize, DrawsWholePixelBlocksAtTheSizeTheTrayAsks) {
    const auto tray = StartTray(GetParam());
    ASSERT_TRUE(ProcessUntil([] { return vcl::TTrayIcon::TrayAvailable(); }, TrayTimeout));
    vcl::TTrayIcon icon;
    icon.SetIcon(Checkerboard());
    icon.SetActive(true);
    // Docked once the tray has laid it out: the same place and picture twice
    // in a row, a while apart.
    std::optional<support::TWindow> docked;
    std::optional<support::TPicture> shown;
    ASSERT_TRUE(ProcessUntil(
        [&] {
            const auto windows = OurWindows();
            if (windows.empty()) return false;
            const support::TWindow now = windows.front();
            const support::TPicture picture = Screen().Grab(now.Area);
            const bool settled =
                docked && docked->Area == now.Area && shown == picture && !picture.IsUniform();
            docked = now;
            shown = picture;
            ProcessFor(LayoutPause);
            return settled;
        },
        TrayTimeout));
    const int side = std::min(shown->Width, shown->Height);
    const vcl::TIconPlacement place = vcl::PlaceIcon(side);
    // Under a scale factor (QT_SCALE_FACTOR) the tray's window has more
    // pixels than its 16-pixel picture; blocks grow with it.
    if (const char* factor = std::getenv("QT_SCALE_FACTOR"); factor && side >= 2 * Side) {
        EXPECT_GE(place.Scale, std::atoi(factor));
    }
    // The icon's square, and the picture in it (cut at its edges when larger).
    const int squareLeft = (shown->Width - side) / 2;
    const int squareTop = (shown->Height - side) / 2;
    const int left = squareLeft + place.Offset;
    const int top = squareTop + place.Offset;
    const int pictureSide = Side * place.Scale;
    for (int y = std::max(top, squareTop); y < std::min(top + pictureSide, squareTop + side); ++y)
        for (int x = std::max(left, squareLeft);
             x < std::min(left + pictureSide, squareLeft + side); ++x)
            ASSERT_EQ(shown->At(x, y) & 0xffffff,
                      CheckerColour((x - left) / place.Scale, (y - top) / place.Scale))
                << "at (" << x << ", " << y << ") of an icon of " << shown->Width << "x"
                << shown->Height << " drawn at scale " << place.Scale;
}

// A panel 16 high leaves icons 14 pixels: the picture's edge is cut, never squeezed.
INSTANTIATE_TEST_SUITE_P(TrayHeights, TrayIconSize, ::testing::Values(16, 24, 48),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace
} // namespace vcltest
