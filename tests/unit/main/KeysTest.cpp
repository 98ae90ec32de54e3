// The hotkeys fed as streams of key messages, as typed into the window or
// forwarded by the keyboard hook.

#include "WindowFixture.h"

#include "platform/vcl/VirtualKeys.h"

namespace windowtest {
namespace {

using mm::MIXERCONTROL_CONTROLTYPE_MUTE;
using mm::MIXERCONTROL_CONTROLTYPE_VOLUME;
using Values = std::vector<std::uint32_t>;

constexpr int Shift = vcl::VK_SHIFT;
constexpr int Ctrl = vcl::VK_CONTROL;
constexpr int M = 'M';
constexpr int N = 'N';
constexpr int F1 = vcl::VK_F1;
// Function keys have consecutive codes, so F2 is one past F1 and VK_F1 + 4 further down is F5.
// Letter keys use the code of the capital letter.
constexpr int F2 = vcl::VK_F1 + 1;

struct TKey {
    int Code;
    bool Down;
};

class Hotkeys : public WindowFixture {
protected:
    Hotkeys() { Start(); }
    // Sends the keys in order and releases nothing by itself: a key left down at the end of one
    // call is still down in the next. A key sent down twice stands for the repeat of a held key.
    void Type(std::initializer_list<TKey> keys) {
        for (const TKey& key : keys) {
            if (key.Down)
                Window->FormKeyDown(key.Code);
            else
                Window->FormKeyUp(key.Code);
        }
    }
};

// The three presses of M are a held key repeating; acting on the press would toggle mute three
// times.
TEST_F(Hotkeys, CtrlShiftMTogglesMuteOnceOnTheReleaseOfM) {
    Type({{Ctrl, true}, {Shift, true}, {M, true}, {M, true}, {M, true}});
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{0});
    Type({{M, false}, {Shift, false}, {Ctrl, false}});
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{1});
}

// The modifiers must still be down when the letter comes up. All keys are up after the first
// stream, so the second starts afresh; it also presses Shift before Ctrl, as their order does not
// matter.
TEST_F(Hotkeys, ReleasingShiftFirstCancelsTheAction) {
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {10000, 20000});
    Type({{Ctrl, true}, {Shift, true}, {N, true}, {Shift, false}, {N, false}, {Ctrl, false}});
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{10000, 20000}));
    Type({{Shift, true}, {Ctrl, true}, {N, true}, {N, false}});
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{32767, 32767}));
}

// Store mode is armed, yet the hotkey recalls: the device leaves {1000, 2000} for the preset's
// levels, and store mode stays on for a later press on a preset.
TEST_F(Hotkeys, CtrlShiftF2RecallsPresetTwoAndLeavesStoreArmed) {
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {1000, 2000});
    PressStore();
    Type({{Shift, true}, {Ctrl, true}, {F2, true}, {F2, true}, {F2, false}});
    EXPECT_EQ(Window->Display().IndicatorText(), "PRESET 2");
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{32767, 32767}));
    EXPECT_TRUE(Window->StoreMode());
}

TEST_F(Hotkeys, F1OpensTheHelpOnlyWhileTheApplicationIsActive) {
    std::vector<int> commands;
    TestApplication().OnHelp = [&](int command, int) {
        commands.push_back(command);
        return true;
    };
    Type({{F1, true}, {F1, false}});
    // Whether the application counts as active depends on the platform the tests run on, so the
    // expected count follows it.
    EXPECT_EQ(commands.size(), TestApplication().Active() ? 1u : 0u);
    // Held with Ctrl and Shift it is preset 1, never the help.
    commands.clear();
    Type({{Ctrl, true}, {Shift, true}, {F1, true}});
    EXPECT_TRUE(commands.empty());
    // The handler refers to the local vector, so it must be gone before the test returns.
    TestApplication().OnHelp = {};
}

// The tests run without an X11 display, as a Wayland session has none: no
// hook can ever be installed, and that is said once, not at every switch.
TEST_F(Hotkeys, WithoutAnX11DisplayTheHotkeysAreSaidOffOnce) {
    const std::string refused = "Hook is not set\n\rHotkeys disabled";
    Window->ResumeHook();
    EXPECT_TRUE(Messages.empty()) << "no hook is asked for without global hotkeys";
    Window->Settings().FGlobalHotkeys = true;
    Window->ResumeHook();
    Window->ResumeHook();
    EXPECT_EQ(Messages, std::vector<std::string>{refused});
    // Pausing must not clear the memory of the refusal, or each pause and resume would bring the
    // message up again.
    Window->PauseHook();
    Window->ResumeHook();
    EXPECT_EQ(Messages, std::vector<std::string>{refused});
}

TEST_F(Hotkeys, OtherKeysDoNothing) {
    System.ResetCallCounts();
    Type({{Ctrl, true},
          {Shift, true},
          {'A', true},
          {'A', false},
          {vcl::VK_F1 + 4, true},
          {vcl::VK_F1 + 4, false}});
    EXPECT_EQ(System.CallCount(mm::TSimCall::SetControlDetails), 0u);
}

} // namespace
} // namespace windowtest
