#pragma once
// Every dialog belongs to the window that opened it: the dialog shown last
// that is still open, else the program's form. The window manager keeps a
// dialog above the window it belongs to, and a dialog of a window that
// stays on top stays on top too, so it never opens underneath.

namespace vcl {

// `dialog` is a toolkit widget about to be shown (a QWidget).
void BelongToOpener(void* dialog);

} // namespace vcl
