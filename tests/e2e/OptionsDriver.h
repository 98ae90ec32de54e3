#pragma once
// The options dialog as an assistive tool reads and drives it, for the
// end-to-end tests that go through it.

#include "AccessibilityBus.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

constexpr const char* OptionsDialog = "Options";

class TOptionsDriver {
public:
    explicit TOptionsDriver(pid_t pid) : FPid(pid) {}

    void Drive(const std::vector<std::string>& command) const {
        ASSERT_TRUE(support::TAccessibilityBus::Drive(FPid, command))
            << "the accessibility driver failed: " << testing::PrintToString(command);
    }
    // The same, looking only inside the window of that name.
    void In(const std::string& window, std::vector<std::string> command) const {
        command.insert(command.begin(), "in=" + window);
        Drive(command);
    }
    void WaitForOptions() const { Drive({"wait", "dialog", OptionsDialog}); }
    void Close(const std::string& button) const {
        In(OptionsDialog, {"click", "push button", button});
        Drive({"gone", "dialog", OptionsDialog});
    }

private:
    pid_t FPid;
};

// The entry of the window's menu that opens the dialog: Minimize, Mute,
// Mixer, Options...
constexpr int OptionsMenuEntry = 4;

} // namespace e2e
