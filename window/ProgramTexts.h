#pragma once
// Texts and help numbers both editions use alike.

namespace window {

// Between the lines of a message, in this order.
constexpr const char* LineBreak = "\n\r";
constexpr const char* NoSoundCardMessage = "Sound card not found";
// What the indicator shows when nothing else is.
constexpr const char* IdleIndicatorText = "Korvane";
// Before the help page that could not be shown.
constexpr const char* HelpFailureText = "Can't open the help page ";
// The help command's data for the contents.
constexpr int HelpContentsData = 5;

} // namespace window
