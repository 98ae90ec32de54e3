#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace e2e {
namespace {

// Short, as the desktop's and the server's sockets live below it.
constexpr const char* FolderTemplate = "/tmp/korvane-e2e.XXXXXX";
constexpr const char* MainKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orsolind Software\\Korvane]";
// A person takes longer between pressing, moving and letting go; the
// program may ask the pointer's state while it handles the last event.
constexpr const char* HandPause = "0.05";

void Xdotool(const std::vector<std::string>& commands) {
    std::vector<std::string> arguments{"xdotool"};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    ASSERT_TRUE(support::RunProgram(arguments)) << "xdotool failed";
}

std::vector<std::string> MoveCommand(TPoint screenPoint) {
    return {"mousemove", std::to_string(screenPoint.X), std::to_string(screenPoint.Y)};
}

} // namespace

TTempFolder::TTempFolder() {
    std::string path = FolderTemplate;
    if (!mkdtemp(path.data())) throw std::runtime_error("no temporary folder");
    FPath = path;
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

KorvaneOnDesktop::KorvaneOnDesktop() : Desktop(Folder.Path()) {}

KorvaneOnDesktop::~KorvaneOnDesktop() = default;

void KorvaneOnDesktop::SetUp() {
    const std::string runtime = Folder.Path() + "/runtime";
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), S_IRWXU);
    Korvane = std::make_unique<support::TRunningProgram>(
        std::vector<std::string>{KORVANE_PROGRAM},
        support::TProgramOptions{
            {"XDG_CONFIG_HOME=" + Folder.Path() + "/config", "XDG_RUNTIME_DIR=" + runtime},
            "",
            false});
    std::optional<TWindow> shown;
    const bool painted = support::WaitUntil(
        [&] {
            shown = MainWindow();
            return shown && !Desktop.Screen().Grab(shown->Area).IsUniform();
        },
        ShowTimeout);
    ASSERT_TRUE(painted) << "the window did not show and paint";
    Window = *shown;
}

void KorvaneOnDesktop::MoveTo(TPoint point) const {
    Xdotool(MoveCommand(OnScreen(point)));
}

void KorvaneOnDesktop::Click(TPoint point, int button) const {
    std::vector<std::string> commands = MoveCommand(OnScreen(point));
    commands.insert(commands.end(), {"click", std::to_string(button)});
    Xdotool(commands);
}

void KorvaneOnDesktop::Drag(TPoint from, TPoint to) const {
    std::vector<std::string> commands = MoveCommand(OnScreen(from));
    const std::vector<std::string> move = MoveCommand(OnScreen(to));
    commands.insert(commands.end(), {"mousedown", "1", "sleep", HandPause});
    commands.insert(commands.end(), move.begin(), move.end());
    commands.insert(commands.end(), {"sleep", HandPause, "mouseup", "1"});
    Xdotool(commands);
}

TPoint KorvaneOnDesktop::OnScreen(TPoint point) const {
    return {Window.Area.Left + point.X, Window.Area.Top + point.Y};
}

TPicture KorvaneOnDesktop::Grab(const TRect& area) const {
    return Desktop.Screen().Grab(
        {Window.Area.Left + area.Left, Window.Area.Top + area.Top, area.Width, area.Height});
}

std::optional<TWindow> KorvaneOnDesktop::MainWindow() const {
    for (const TWindow& window : Desktop.Screen().WindowsOf(Korvane->Pid()))
        if (support::IsKorvaneMainWindow(window)) return window;
    return std::nullopt;
}

std::vector<TWindow> KorvaneOnDesktop::OtherWindows() const {
    std::vector<TWindow> others;
    for (const TWindow& window : Desktop.Screen().WindowsOf(Korvane->Pid()))
        if (window.Id != Window.Id) others.push_back(window);
    return others;
}

std::map<std::string, std::string> KorvaneOnDesktop::MainKeyValues() const {
    std::ifstream file(Folder.Path() + "/config/korvane/registry.reg");
    std::map<std::string, std::string> values;
    bool inMainKey = false;
    for (std::string line; std::getline(file, line);) {
        if (line.ends_with('\r')) line.pop_back();
        if (line.starts_with('[')) inMainKey = line == MainKey;
        const auto equals = line.find("\"=");
        if (inMainKey && line.starts_with('"') && equals != std::string::npos)
            values[line.substr(1, equals - 1)] = line.substr(equals + 2);
    }
    return values;
}

} // namespace e2e
