#pragma once
// The virtual-key code of a key by the keysym on its first level (the
// unshifted symbol of the first group), so that a key has one code whatever
// modifiers are held, as on the original platform: m and M are both 77.

namespace keyboard {

// 0 for a keysym without a virtual-key code.
int VirtualKeyOfKeySym(unsigned long keySym);

} // namespace keyboard
