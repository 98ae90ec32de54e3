#pragma once
// What a modal dialog holds still while it is shown: the program's forms and
// other dialogs take no input, as on the desktop the programs were made for,
// while the tray icons and their menus go on working.

namespace vcl {

// The toolkit property that marks the windows of forms and dialogs.
inline constexpr char HeldByModalDialogsProperty[] = "korvaneHeldByModalDialogs";

} // namespace vcl
