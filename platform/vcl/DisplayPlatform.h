#pragma once
// Which window system the program shows on, decided before the toolkit
// starts: the toolkit itself ends the process (with its own message and a
// crash code) when the platform it was given cannot be reached.

#include <string>
#include <string_view>

namespace vcl {

enum class TDisplayPlatform {
    None,    // nothing answered: the program cannot show a window
    X11,     // an X11 display answers (also XWayland on a Wayland desktop)
    Wayland, // no X11 display, but a Wayland compositor and the toolkit's plugin for it
    Chosen,  // the user named another toolkit platform (QT_QPA_PLATFORM), taken as it is
};

// Probed once, then answered again. X11 comes first: the window's own
// placement and the desktop-wide hotkeys need it. A QT_QPA_PLATFORM that
// names xcb or wayland is probed in its order too.
TDisplayPlatform FindDisplayPlatform();

// The toolkit's name of the platform ("xcb", "wayland"); empty for None and Chosen.
std::string_view ToolkitPlatformName(TDisplayPlatform platform);

// The one-line message for None: "<program> needs an X11 or Wayland display".
std::string NoDisplayMessage(std::string_view programName);

// Exit code of a program that ends for want of a display.
constexpr int NoDisplayExitCode = 1;

} // namespace vcl
