#pragma once
// The toolkit's key and modifier codes as virtual-key codes and shift states.

#include "Types.h"

namespace vcl {

// 0 for a key without a virtual-key code.
int VirtualKeyOf(int qtKey);
// From the toolkit's modifier and button flags, as plain integers.
TShiftState ShiftStateOf(int modifiers, int buttons);

} // namespace vcl
