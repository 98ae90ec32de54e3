#pragma once
// The toolkit's key and modifier codes as virtual-key codes and shift states.

#include "Types.h"

namespace vcl {

// 0 for a key without a virtual-key code.
int VirtualKeyOf(int qtKey);
// The toolkit's key of a virtual-key code; 0 for none.
int QtKeyOf(int virtualKey);
// From the toolkit's modifier and button flags, as plain integers.
TShiftState ShiftStateOf(int modifiers, int buttons);

} // namespace vcl
