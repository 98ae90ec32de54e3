#include "TrayPanels.h"

#include "DesktopProgram.h"
#include "Wait.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace support {
namespace {

using namespace std::chrono_literals;

// The strip's height in pixels, and the icons' size in it.
constexpr int StripHeight = 30;
constexpr int IconSize = 22;

// tint2: only the tray, icons in the order they come.
std::string Tint2Settings() {
    return "panel_items = S\n"
           "panel_size = 100% " +
           std::to_string(StripHeight) +
           "\n"
           "panel_position = bottom center horizontal\n"
           "panel_layer = top\n"
           "strut_policy = follow_size\n"
           "panel_dock = 0\n"
           "wm_menu = 0\n"
           "systray_padding = 4 4 4\n"
           "systray_sort = left2right\n"
           "systray_icon_size = " +
           std::to_string(IconSize) + "\n";
}

// lxqt-panel: only its StatusNotifier host.
std::string LxqtSettings() {
    return "[General]\npanels=panel1\n\n"
           "[panel1]\nplugins=statusnotifier\nposition=Bottom\npanelSize=" +
           std::to_string(StripHeight) + "\niconSize=" + std::to_string(IconSize) +
           "\n\n[statusnotifier]\nalignment=Right\ntype=statusnotifier\n";
}

// xfce4-panel reads its settings through its settings daemon, from this
// channel file: one panel along the bottom, a spacer, the tray. Its icons
// at a size items offer (by default it smooths one to its own size).
std::string XfceSettings() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value=")" +
           std::to_string(StripHeight) + R"("/>
      <property name="icon-size" type="uint" value=")" +
           std::to_string(IconSize) + R"("/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
    </property>
    <property name="plugin-2" type="string" value="systray">
      <property name="icon-size" type="uint" value=")" +
           std::to_string(IconSize) + R"("/>
      <property name="square-icons" type="bool" value="true"/>
    </property>
  </property>
</channel>
)";
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path);
    file << text;
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// The settings daemon lives in an architecture's library folder.
std::string XfconfDaemon() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib", ignored)) {
        const std::filesystem::path daemon = entry.path() / "xfce4/xfconf/xfconfd";
        if (std::filesystem::exists(daemon, ignored)) return daemon.string();
    }
    throw std::runtime_error("xfconfd (package xfconf) is not installed");
}

// The host has said so to the watcher on the session bus; what the asking
// says while there is none yet goes to `log`.
bool StatusNotifierHostRegistered(const std::string& log) {
    TRunningProgram ask({"gdbus", "call", "--session", "--dest", "org.kde.StatusNotifierWatcher",
                         "--object-path", "/StatusNotifierWatcher", "--method",
                         "org.freedesktop.DBus.Properties.Get", "org.kde.StatusNotifierWatcher",
                         "IsStatusNotifierHostRegistered"},
                        {{}, log, true});
    return ask.WaitForLine("true", 2s);
}

// The panel's strip along the bottom of the screen, once it is there.
std::optional<TRect> StripOf(pid_t panel, const TScreen& screen) {
    const TRect bounds = screen.Bounds();
    for (const TWindow& window : screen.WindowsOf(panel))
        if (window.Area.Width == bounds.Width && window.Area.Bottom() == bounds.Bottom() &&
            window.Area.Height < bounds.Height / 2)
            return window.Area;
    return std::nullopt;
}

bool WorkAreaLeavesTheStrip(const TScreen& screen) {
    const std::optional<TRect> workArea = screen.WorkArea();
    return workArea && workArea->Height < screen.Bounds().Height;
}

} // namespace

const char* PanelName(TPanel panel) {
    switch (panel) {
    case TPanel::Tint2:
        return "tint2";
    case TPanel::LxqtPanel:
        return "lxqt-panel";
    case TPanel::Xfce4Panel:
        return "xfce4-panel";
    }
    return "";
}

bool PanelNeedsWindowManager(TPanel panel) {
    return panel != TPanel::Xfce4Panel;
}

TRunningPanel::TRunningPanel(TPanel panel, const std::string& folder, TScreen& screen) {
    const std::string log = std::string(PanelName(panel)) + ".log";
    const TProgramOptions options = DesktopProgram(folder, log);
    std::vector<std::string> command;
    switch (panel) {
    case TPanel::Tint2:
        WriteFile(folder + "/tint2rc", Tint2Settings());
        command = {"tint2", "-c", folder + "/tint2rc"};
        break;
    case TPanel::LxqtPanel:
        WriteFile(folder + "/lxqt-panel.conf", LxqtSettings());
        command = {"lxqt-panel", "--config", folder + "/lxqt-panel.conf"};
        break;
    case TPanel::Xfce4Panel:
        WriteFile(DesktopConfigFolder(folder) + "/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml",
                  XfceSettings());
        // Started here rather than by the bus, so it reads the desktop's
        // settings folder and is stopped by its process id.
        FHelpers.push_back(std::make_unique<TRunningProgram>(
            std::vector<std::string>{XfconfDaemon()}, DesktopProgram(folder, "xfconfd.log")));
        // Without a window manager it would wait for one first.
        command = {"xfce4-panel", "--disable-wm-check"};
        break;
    }
    FPanel = std::make_unique<TRunningProgram>(command, options);
    WaitUntilReady(panel, options.LogPath, screen);
}

TRunningPanel::~TRunningPanel() = default;

void TRunningPanel::WaitUntilReady(TPanel panel, const std::string& log, TScreen& screen) {
    bool ready = false;
    switch (panel) {
    case TPanel::Tint2:
        ready = WaitUntil([&] { return screen.HasTrayHost() && WorkAreaLeavesTheStrip(screen); },
                          DesktopReadyTimeout);
        break;
    case TPanel::LxqtPanel:
        ready = WaitUntil([&] { return WorkAreaLeavesTheStrip(screen); }, DesktopReadyTimeout) &&
                WaitUntil([&] { return StatusNotifierHostRegistered(log); }, DesktopReadyTimeout,
                          100ms);
        break;
    case TPanel::Xfce4Panel: {
        std::optional<TRect> strip;
        ready = WaitUntil([&] { return (strip = StripOf(FPanel->Pid(), screen)).has_value(); },
                          DesktopReadyTimeout) &&
                WaitUntil([&] { return StatusNotifierHostRegistered(log); }, DesktopReadyTimeout,
                          100ms);
        // What a window manager would publish for its strip.
        if (ready) screen.SetWorkArea({0, 0, screen.Bounds().Width, strip->Top});
        break;
    }
    }
    if (!ready) DesktopProgramFailed(std::string(PanelName(panel)) + " did not come up", log);
}

} // namespace support
