#pragma once
// Texts and help numbers both editions use alike.

namespace window {

// Between the lines of a message, in this order.
constexpr const char* LineBreak = "\n\r";
constexpr const char* NoSoundCardMessage = "Sound card not found";
// The full edition's title, caption and message caption, and the tray
// icon's hint in both editions.
constexpr const char* ProgramName = "Korvane";
// What the indicator shows when nothing else is.
constexpr const char* IdleIndicatorText = ProgramName;
// Before the help page that could not be shown.
constexpr const char* HelpFailureText = "Can't open the help page ";
// The help command's data for the contents.
constexpr int HelpContentsData = 5;
// The program a tray double click or the menu's "Mixer" starts, and that
// item's caption, unless the full edition's settings say otherwise.
constexpr const char* DefaultPopupMenuCommand = "SNDVOL32.EXE";
constexpr const char* DefaultPopupMenuName = "Mixer";
// The double-click time of the tray icon where the desktop tells none, and
// the free edition's always.
constexpr int DefaultDoubleClickTime = 500; // milliseconds

} // namespace window
