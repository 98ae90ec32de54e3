#pragma once
// The panels users run, each with the tray it carries, started on a
// virtual desktop the way a session starts them: tint2 (an XEmbed tray),
// lxqt-panel (a StatusNotifier host) and xfce4-panel (both; it answers
// StatusNotifier items first). Each keeps its settings in the desktop's
// folder: a strip along the bottom of the screen holding only the tray.

#include "ChildProcess.h"
#include "XScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace support {

enum class TPanel { Tint2, LxqtPanel, Xfce4Panel };

// Its program's name, for messages and test names.
const char* PanelName(TPanel panel);
// Whether it needs a window manager to take its strip off the work area;
// xfce4-panel runs without one, and the work area is then set for it.
bool PanelNeedsWindowManager(TPanel panel);

// The panel and what it needs beside it, running; throws with the end of
// its log when it does not come up. A StatusNotifier host needs the
// session bus of the desktop to be running already.
class TRunningPanel {
public:
    TRunningPanel(TPanel panel, const std::string& folder, TScreen& screen);
    ~TRunningPanel();
    TRunningPanel(const TRunningPanel&) = delete;
    TRunningPanel& operator=(const TRunningPanel&) = delete;

    pid_t Pid() const { return FPanel->Pid(); }

private:
    void WaitUntilReady(TPanel panel, const std::string& log, TScreen& screen);

    // Stopped after the panel, in the reverse order of their start.
    std::vector<std::unique_ptr<TRunningProgram>> FHelpers;
    std::unique_ptr<TRunningProgram> FPanel;
};

} // namespace support
