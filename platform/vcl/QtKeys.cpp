/*
 * Translates key codes both ways between the toolkit and virtual keys, and turns modifier and
 * button flags into a TShiftState. Letters, digits and function keys form runs in the same order
 * on both sides, so an offset is enough; other keys are looked up in one table that serves both
 * directions.
 */
#include "QtKeys.h"

#include <Qt>

#include "VirtualKeys.h"

#include <array>
#include <utility>

namespace vcl {
namespace {

// Order matters on the way back: Return and Enter both give VK_RETURN, and QtKeyOf takes the first
// match, so Return stands before Enter. A further pair needs the array size raised as well.
constexpr std::array<std::pair<int, int>, 24> NamedKeys = {{
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_VolumeMute, VK_VOLUME_MUTE},
    {Qt::Key_VolumeDown, VK_VOLUME_DOWN},
    {Qt::Key_VolumeUp, VK_VOLUME_UP},
}};

} // namespace

int VirtualKeyOf(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return VK_A + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_0 + (qtKey - Qt::Key_0);
    // F1 to F12 only: F13 falls through to the table, is not found there and gives 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + (qtKey - Qt::Key_F1);
    for (const auto& [qt, vk] : NamedKeys)
        if (qt == qtKey) return vk;
    return 0;
}

int QtKeyOf(int virtualKey) {
    // The upper bound is exclusive: VK_A + 25 gives Qt::Key_Z, and VK_A + 26 falls through to the
    // tests below.
    if (virtualKey >= VK_A && virtualKey < VK_A + 26) return Qt::Key_A + (virtualKey - VK_A);
    if (virtualKey >= VK_0 && virtualKey < VK_0 + 10) return Qt::Key_0 + (virtualKey - VK_0);
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) return Qt::Key_F1 + (virtualKey - VK_F1);
    for (const auto& [qt, vk] : NamedKeys)
        if (vk == virtualKey) return qt;
    return 0;
}

TShiftState ShiftStateOf(int modifierFlags, int buttonFlags) {
    // The integers become flag sets again, and each flag is tested by itself: Ctrl and Shift with
    // the left button set three fields. Flags without a field, such as the Meta key's, are
    // dropped.
    const auto modifiers = Qt::KeyboardModifiers::fromInt(modifierFlags);
    const auto buttons = Qt::MouseButtons::fromInt(buttonFlags);
    TShiftState state;
    state.Shift = modifiers.testFlag(Qt::ShiftModifier);
    state.Ctrl = modifiers.testFlag(Qt::ControlModifier);
    state.Alt = modifiers.testFlag(Qt::AltModifier);
    state.Left = buttons.testFlag(Qt::LeftButton);
    state.Right = buttons.testFlag(Qt::RightButton);
    state.Middle = buttons.testFlag(Qt::MiddleButton);
    return state;
}

} // namespace vcl
