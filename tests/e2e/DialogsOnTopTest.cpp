// Dialogs opened from the window stay above it: the window, always on top
// as it starts, moved over a dialog and raised, leaves the dialog's pixels
// on the screen. Their size being fixed, the window manager offers no
// maximize for them.

#include "KorvaneOnDesktop.h"

#include "AccessibilityBus.h"
#include "OptionsDriver.h"
#include "Wait.h"

#include <algorithm>

namespace e2e {
namespace {

// Of the pixels of `a` and `b` (of one size), the share that differ.
double DifferingShare(const TPicture& a, const TPicture& b) {
    if (a.Pixels.size() != b.Pixels.size() || a.Pixels.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.Pixels.size(); ++i)
        differing += a.Pixels[i] != b.Pixels[i];
    return double(differing) / double(a.Pixels.size());
}

// A caret may blink in an edit under the window.
constexpr double AllowedDifference = 0.02;

struct TDialogCase {
    const char* Name;
    int MenuEntry; // Minimize, Mute, Mixer, Options..., Multimedia..., Help, About...
    const char* Title;
};

class DialogsOnTop : public KorvaneOnDesktop, public ::testing::WithParamInterface<TDialogCase> {
protected:
    support::TAccessibilityBus Bus{Folder.Path()};

    std::optional<TWindow> Dialog() const {
        for (const TWindow& window : OtherWindows())
            if (Desktop.Screen().Title(window) == GetParam().Title) return window;
        return std::nullopt;
    }
    std::string Property(const TWindow& window, const std::string& name) const {
        support::TRunningProgram xprop({"xprop", "-id", std::to_string(window.Id), name});
        std::string text;
        while (const auto line = xprop.ReadLine(ReactTimeout))
            text += *line;
        return text;
    }
};

TEST_P(DialogsOnTop, TheWindowMovedOverItAndRaisedStaysUnderIt) {
    ChooseMenuEntry(GetParam().MenuEntry);
    ASSERT_TRUE(
        support::TAccessibilityBus::Drive(Korvane->Pid(), {"wait", "dialog", GetParam().Title}))
        << "the dialog does not open";
    std::optional<TWindow> dialog;
    ASSERT_TRUE(support::WaitUntil([&] { return (dialog = Dialog()).has_value(); }, ShowTimeout));
    // Its pixels once it has painted and the window stands elsewhere.
    TPicture alone;
    ASSERT_TRUE(support::WaitUntil(
        [&] {
            alone = Desktop.Screen().Grab(dialog->Area);
            return !alone.IsUniform();
        },
        ShowTimeout));

    const int left = dialog->Area.Left + (dialog->Area.Width - WindowWidth) / 2;
    const int top = dialog->Area.Top + (dialog->Area.Height - WindowHeight) / 2;
    const std::string id = std::to_string(Window.Id);
    ASSERT_TRUE(support::RunProgram(
        {"xdotool", "windowmove", id, std::to_string(left), std::to_string(top)}));
    ASSERT_TRUE(support::WaitUntil(
        [&] {
            const std::optional<TWindow> main = MainWindow();
            return main && main->Area.Left == left && main->Area.Top == top;
        },
        ShowTimeout))
        << "the window does not move over the dialog";
    ASSERT_TRUE(support::RunProgram({"xdotool", "windowraise", id}));

    // Over the window's place the dialog shows, not the window.
    const TRect overlap{left, top, WindowWidth, WindowHeight};
    const TRect inDialog{left - dialog->Area.Left, top - dialog->Area.Top, WindowWidth,
                         WindowHeight};
    TPicture expected{inDialog.Width, inDialog.Height, {}};
    for (int y = 0; y < inDialog.Height; ++y)
        for (int x = 0; x < inDialog.Width; ++x)
            expected.Pixels.push_back(alone.At(inDialog.Left + x, inDialog.Top + y));
    double difference = 1.0;
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            difference = DifferingShare(Desktop.Screen().Grab(overlap), expected);
            return difference <= AllowedDifference;
        },
        ReactTimeout))
        << "the window covers the dialog: " << difference * 100 << "% of its pixels differ";
    // A while later still: the raise has reached the window manager.
    EXPECT_LE(DifferingShare(Desktop.Screen().Grab(overlap), expected), AllowedDifference);

    EXPECT_EQ(Property(*dialog, "_NET_WM_ALLOWED_ACTIONS").find("MAXIMIZE"), std::string::npos)
        << Property(*dialog, "_NET_WM_ALLOWED_ACTIONS");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogsOnTop,
                         ::testing::Values(TDialogCase{"Options", OptionsMenuEntry, OptionsDialog},
                                           TDialogCase{"About", 7, "About Korvane"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace e2e
