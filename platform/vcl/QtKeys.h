#pragma once
// The toolkit's key and modifier codes as virtual-key codes and shift states.

#include "Types.h"

#include <Qt>

namespace vcl {

// 0 for a key without a virtual-key code.
int VirtualKeyOf(int qtKey);
// The toolkit's key of a virtual-key code; 0 for none.
int QtKeyOf(int virtualKey);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

} // namespace vcl
