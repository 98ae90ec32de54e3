// "About..." from the window's menu: the box opens, and while it is open
// the idle hide waits; once it is closed the window hides again on time.

#include "KorvaneOnDesktop.h"

#include "AccessibilityBus.h"
#include "Wait.h"

#include <thread>

namespace e2e {
namespace {

constexpr const char* AboutBox = "About Korvane";
// Well past the one second the window idles for.
constexpr auto PastIdleTime = 2500ms;

class AboutOnDesktop : public KorvaneOnDesktop {
protected:
    support::TAccessibilityBus Bus{Folder.Path()};

    TStoredSettings Settings() const override {
        return {{DwordLine("FIdleMinimize", 1), DwordLine("FIdleTime", 1)}, {}};
    }
    bool Drive(const std::vector<std::string>& command) const {
        return support::TAccessibilityBus::Drive(Korvane->Pid(), command);
    }
};

TEST_F(AboutOnDesktop, OpensFromTheMenuAndHoldsTheIdleHideWhileOpen) {
    // Minimize, Mute, Mixer, Options..., Multimedia..., Help, About...
    ChooseMenuEntry(7);
    ASSERT_TRUE(Drive({"wait", "dialog", AboutBox})) << "the about box does not open";
    std::this_thread::sleep_for(PastIdleTime);
    EXPECT_TRUE(Shown()) << "the window hid while the about box was open";

    ASSERT_TRUE(Drive({"in=" + std::string(AboutBox), "click", "push button", "OK"}));
    ASSERT_TRUE(Drive({"gone", "dialog", AboutBox}));
    // A release on the window arms the idle timer again.
    Click(BodyPoint);
    EXPECT_TRUE(support::WaitUntil([&] { return Hidden(); }, ReactTimeout))
        << "the idle hide does not come back after the box";
}

} // namespace
} // namespace e2e
