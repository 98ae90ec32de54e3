// The tray icons on the panels users run: tint2 (XEmbed), lxqt-panel and
// xfce4-panel (StatusNotifier). On each the icon is drawn, and a user's left
// click, wheel, middle click and right click act; then with all six icons
// shown, each keeps its own picture, hint and clicks.

#include "KorvaneOnDesktop.h"

#include "TrayPicture.h"
#include "Wait.h"

#include <algorithm>
#include <thread>

namespace e2e {
namespace {

using support::TPanel;

constexpr int LeftButton = 1;
constexpr int MiddleButton = 2;
constexpr int RightButton = 3;
constexpr int WheelUp = 4;
constexpr int WheelDown = 5;
// Steps in the server's units (65536 is 100 %): the wheel's one and the
// volume icon's two a click.
constexpr std::uint32_t Step = 65536 / 46;
constexpr std::uint32_t AdjustStep = 2 * Step;
constexpr long Slack = 8;
// The quieter channel at half the louder one.
constexpr std::uint32_t Louder = 40000;
constexpr std::uint32_t Quieter = 20000;
constexpr double BalanceSlack = 0.002;
// Long enough for a hint to show, or for a wrong action to have shown.
constexpr auto HintTimeout = 2500ms;
constexpr auto Settle = 1s;
// Presets stored with equal channels, each apart from the others.
constexpr std::uint32_t PresetVolume(int preset) {
    return 8000u * static_cast<std::uint32_t>(preset) + 5000u;
}

class PanelTray : public KorvaneOnDesktop, public ::testing::WithParamInterface<TPanel> {
protected:
    PanelTray() : KorvaneOnDesktop(GetParam()) {}

    void SetUp() override {
        SetSink(Quieter, Louder);
        KorvaneOnDesktop::SetUp();
    }

    TStoredSettings Settings() const override {
        if (!FAllIcons) return {};
        TStoredSettings settings{{DwordLine("FTrayAdjust", 1)}, {}};
        for (int preset = 1; preset <= 4; ++preset) {
            settings.Main.push_back(DwordLine("ShowPresetTrayIcon" + std::to_string(preset), 1));
            const std::uint32_t volume = PresetVolume(preset);
            settings.Presets[preset] = {DwordLine("LeftVolume", volume),
                                        DwordLine("RightVolume", volume), DwordLine("Mute", 1)};
        }
        return settings;
    }

    // The program again, now with the volume icon and the four preset icons.
    void RestartWithAllIcons() {
        Korvane.reset();
        FAllIcons = true;
        SetSink(Quieter, Louder);
        StartKorvane();
        WaitForWindow();
    }

    void SetSink(std::uint32_t left, std::uint32_t right) const {
        Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " " +
                   std::to_string(left) + " " + std::to_string(right));
    }

    // Where the panel shows `picture` (a tray icon's own), once it does.
    // The pointer keeps away, as panels light up the icon under it.
    TRect IconOf(const TTrayPicture& picture) const {
        EXPECT_TRUE(support::RunProgram({"xdotool", "mousemove", "0", "0"}));
        std::optional<TRect> found;
        const bool drawn = support::WaitUntil(
            [&] { return (found = FindOnScreen(Desktop.Screen(), Strip(), picture)).has_value(); },
            ShowTimeout, 100ms);
        EXPECT_TRUE(drawn) << picture.Name << " is not drawn on " << PanelName(GetParam());
        return found.value_or(TRect{});
    }

    TRect Strip() const {
        const TRect bounds = Desktop.Screen().Bounds();
        const int top = Desktop.Screen().WorkArea()->Bottom();
        return {0, top, bounds.Width, bounds.Height - top};
    }

    void ClickIcon(const TRect& icon, int button) const {
        ClickWindow(TWindow{0, icon}, 1, button);
    }

    // Menus and hints above the strip, the program's or the panel's (which
    // draws them itself for StatusNotifier items).
    std::vector<TWindow> Popups() const {
        std::vector<TWindow> popups;
        for (const TWindow& window : Desktop.Screen().Popups())
            if (window.Area.Top < Strip().Top && window.Area.Width > 4 && window.Area.Height > 4)
                popups.push_back(window);
        return popups;
    }
    bool MenuShown() const {
        const std::vector<TWindow> popups = Popups();
        return std::any_of(popups.begin(), popups.end(),
                           [](const TWindow& w) { return w.Area.Height > MenuHeight; });
    }
    bool HintShown() const {
        const std::vector<TWindow> popups = Popups();
        return std::any_of(popups.begin(), popups.end(),
                           [](const TWindow& w) { return w.Area.Height <= MenuHeight; });
    }

    ::testing::AssertionResult SinkReaches(std::uint32_t left, std::uint32_t right) const {
        support::TSinkState sink;
        if (support::WaitUntil(
                [&] {
                    sink = Server.Sink();
                    return NearUnits(sink.Left, left, Slack) && NearUnits(sink.Right, right, Slack);
                },
                ReactTimeout))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the sink stands at " << sink.Left << " "
                                             << sink.Right << ", not " << left << " " << right;
    }

    // The louder (right) channel reaches `right`, the left keeping its half.
    ::testing::AssertionResult ReachesKeepingBalance(std::uint32_t right) const {
        support::TSinkState sink;
        if (!support::WaitUntil(
                [&] {
                    sink = Server.Sink();
                    return NearUnits(sink.Right, right, Slack);
                },
                ReactTimeout))
            return ::testing::AssertionFailure()
                   << "right stands at " << sink.Right << ", not " << right;
        const double share = static_cast<double>(sink.Left) / sink.Right;
        if (share < 0.5 - BalanceSlack || share > 0.5 + BalanceSlack)
            return ::testing::AssertionFailure() << "left is " << share << " of right";
        return ::testing::AssertionSuccess();
    }

    bool MutedBecomes(bool muted) const {
        return support::WaitUntil([&] { return Server.Sink().Muted == muted; }, ReactTimeout);
    }

    // What the main icon does, alone or beside the others.
    void MainIconActs(const TRect& icon) {
        ClickIcon(icon, LeftButton);
        EXPECT_TRUE(support::WaitUntil([&] { return Hidden(); }, ReactTimeout))
            << "a left click does not hide the window";
        ClickIcon(icon, LeftButton);
        EXPECT_TRUE(support::WaitUntil([&] { return Shown(); }, ReactTimeout))
            << "a second left click does not show the window";

        ClickIcon(icon, WheelUp);
        EXPECT_TRUE(ReachesKeepingBalance(Louder + Step)) << "wheel up";
        ClickIcon(icon, WheelDown);
        EXPECT_TRUE(ReachesKeepingBalance(Louder)) << "wheel down";

        ClickIcon(icon, MiddleButton);
        EXPECT_TRUE(MutedBecomes(true)) << "the middle button does not mute";
        ClickIcon(icon, MiddleButton);
        EXPECT_TRUE(MutedBecomes(false)) << "the middle button does not unmute";

        MenuOpensAndCloses(icon);
    }

    void MenuOpensAndCloses(const TRect& icon) const {
        ClickIcon(icon, RightButton);
        EXPECT_TRUE(support::WaitUntil([&] { return MenuShown(); }, ReactTimeout))
            << "a right click opens no menu";
        ASSERT_TRUE(support::RunProgram({"xdotool", "key", "Escape"}));
        EXPECT_TRUE(support::WaitUntil([&] { return !MenuShown(); }, ReactTimeout))
            << "Escape leaves the menu open";
    }

    // Hovering shows the icon's hint, or none.
    void HasHint(const TRect& icon, bool hint, const char* name) const {
        ASSERT_TRUE(
            support::RunProgram({"xdotool", "mousemove", std::to_string(icon.Left + icon.Width / 2),
                                 std::to_string(icon.Top + icon.Height / 2)}));
        EXPECT_EQ(support::WaitUntil([&] { return HintShown(); }, HintTimeout), hint)
            << name << (hint ? " shows no hint" : " shows a hint");
        // Away from the icon, so the hint goes.
        ASSERT_TRUE(support::RunProgram({"xdotool", "mousemove", "0", "0"}));
        support::WaitUntil([&] { return !HintShown(); }, ReactTimeout);
    }

    // xfce4-panel hands the right button over an item without a menu to its
    // own menu of the tray plugin; the item never hears of it.
    bool RightButtonReachesIconsWithoutMenu() const { return GetParam() != TPanel::Xfce4Panel; }

    // The right button on an icon without a menu: its own click, or on
    // xfce4-panel the panel's menu, which changes nothing.
    void RightClickWithoutMenu(const TRect& icon) const {
        if (RightButtonReachesIconsWithoutMenu()) return ClickIcon(icon, RightButton);
        const support::TSinkState before = Server.Sink();
        MenuOpensAndCloses(icon);
        EXPECT_TRUE(SinkReaches(before.Left, before.Right)) << "the panel's menu moved the volume";
    }

    static constexpr int MenuHeight = 100;
    bool FAllIcons = false;
};

TEST_P(PanelTray, EveryIconIsDrawnAndAnswersEveryButton) {
    const TTrayPicture main = MainTrayPicture();
    MainIconActs(IconOf(main));
    if (HasFailure()) return;

    RestartWithAllIcons();
    const TTrayPicture adjust = AdjustTrayPicture();
    const TRect mainIcon = IconOf(main);
    const TRect adjustIcon = IconOf(adjust);
    std::vector<TRect> presetIcons;
    for (int preset = 1; preset <= 4; ++preset)
        presetIcons.push_back(IconOf(PresetTrayPicture(preset)));
    if (HasFailure()) return;

    HasHint(mainIcon, true, "the main icon");
    HasHint(adjustIcon, true, "the volume icon");
    for (int preset = 1; preset <= 4; ++preset)
        HasHint(presetIcons[preset - 1], false, ("preset icon " + std::to_string(preset)).c_str());

    MainIconActs(mainIcon);

    // The volume icon: up on the left button and the wheel up, down on the
    // others, both channels by the same amount.
    // Each case gives where both channels stand after it, in steps from the start.
    const struct {
        int Button;
        int Steps;
    } adjustments[] = {{LeftButton, 1}, {RightButton, 0}, {WheelUp, 1},      {WheelDown, 0},
                       {WheelDown, -1}, {WheelUp, 0},     {MiddleButton, -1}};
    SetSink(Quieter, Louder);
    for (const auto& adjustment : adjustments) {
        if (adjustment.Button == RightButton && !RightButtonReachesIconsWithoutMenu()) {
            RightClickWithoutMenu(adjustIcon);
            SetSink(Quieter, Louder);
            continue;
        }
        ClickIcon(adjustIcon, adjustment.Button);
        const auto moved =
            static_cast<std::uint32_t>(static_cast<long>(AdjustStep) * adjustment.Steps);
        EXPECT_TRUE(SinkReaches(Quieter + moved, Louder + moved))
            << "button " << adjustment.Button << " on the volume icon";
    }
    EXPECT_FALSE(Server.Sink().Muted) << "the middle button on the volume icon muted";

    // Each preset icon recalls its own preset; only the first one has the menu.
    for (int preset = 1; preset <= 4; ++preset) {
        ClickIcon(presetIcons[preset - 1], LeftButton);
        EXPECT_TRUE(SinkReaches(PresetVolume(preset), PresetVolume(preset)))
            << "preset icon " << preset;
    }
    SetSink(Quieter, Louder);
    RightClickWithoutMenu(presetIcons[1]);
    if (RightButtonReachesIconsWithoutMenu()) {
        EXPECT_TRUE(SinkReaches(PresetVolume(2), PresetVolume(2)))
            << "a right click on preset icon 2 does not recall it";
    }
    MenuOpensAndCloses(presetIcons[0]);

    // The wheel on a preset icon does nothing.
    SetSink(Quieter, Louder);
    ClickIcon(presetIcons[2], WheelUp);
    std::this_thread::sleep_for(Settle);
    EXPECT_TRUE(SinkReaches(Quieter, Louder)) << "the wheel on preset icon 3 moved the volume";
    EXPECT_TRUE(Shown()) << "an icon other than the main one hid the window";
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelTray,
                         ::testing::Values(TPanel::Tint2, TPanel::LxqtPanel, TPanel::Xfce4Panel),
                         [](const auto& info) {
                             std::string name = support::PanelName(info.param);
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace e2e
