/*
 * Writes the settings file, starts the program on a private desktop, turns a test's gestures into
 * xdotool runs and reads the results back from the screen and the settings file. StartKorvane must
 * come first, as the window queries ask for the windows of that process. WaitForWindow then stores
 * the main window, and its stored place turns window pixels into screen pixels for clicks, drags
 * and grabs. MainWindow, OtherWindows and TrayIcons ask the screen afresh at each call, so tests
 * can poll them. Writing and reading settings share the same key lines and the same path below the
 * temporary folder.
 */
#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include "hook/HookBlock.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {
namespace {

// Short, as the desktop's and the server's sockets live below it.
constexpr const char* FolderTemplate = "/tmp/korvane-e2e.XXXXXX";
constexpr const char* MainKeyPath = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Orsolind Software\\Korvane";
constexpr const char* FileHeader = "Windows Registry Editor Version 5.00";
constexpr const char* SettingsFile = "/config/korvane/registry.reg";
// Far apart enough to be two clicks, close enough to be a double click.
constexpr const char* DoubleClickDelay = "100";
// A person takes longer between pressing, moving and letting go; the
// program may ask the pointer's state while it handles the last event.
constexpr const char* HandPause = "0.05";

// One call is one xdotool process, so chained commands run in order with no new process between
// them. The ASSERT leaves only this function: the caller goes on after a failure unless it checks
// HasFatalFailure.
void Xdotool(const std::vector<std::string>& commands) {
    std::vector<std::string> arguments{"xdotool"};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    ASSERT_TRUE(support::RunProgram(arguments)) << "xdotool failed";
}

std::string KeyLine(const std::string& suffix) {
    return "[" + std::string(MainKeyPath) + suffix + "]";
}

std::string PresetSuffix(int preset) {
    return "\\Preset" + std::to_string(preset);
}

std::vector<std::string> MoveCommand(TPoint screenPoint) {
    return {"mousemove", std::to_string(screenPoint.X), std::to_string(screenPoint.Y)};
}

} // namespace

// The buffer takes its size from a sample text, terminator included: 6 characters of prefix, 8 hex
// digits and the null make 15. 944 becomes "dword:000003b0".
std::string Dword(std::uint32_t value) {
    char text[sizeof "dword:00000000"];
    std::snprintf(text, sizeof text, "dword:%08x", value);
    return text;
}

std::string DwordLine(const std::string& name, std::uint32_t value) {
    return "\"" + name + "\"=" + Dword(value);
}

// The value goes in unescaped, so the caller passes it just as the file is to hold it.
std::string StringLine(const std::string& name, const std::string& value) {
    return "\"" + name + "\"=\"" + value + "\"";
}

TTempFolder::TTempFolder() {
    std::string path = FolderTemplate;
    // mkdtemp overwrites the X's in place, so it needs a writable copy of the template.
    if (!mkdtemp(path.data())) throw std::runtime_error("no temporary folder");
    FPath = path;
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    // With an error code, a file that cannot be removed does not throw out of the destructor.
    std::filesystem::remove_all(FPath, ignored);
}

KorvaneOnDesktop::KorvaneOnDesktop(support::TTrayHost tray, support::TServerKind server)
    : Server(server), Desktop(Folder.Path(), tray) {}

KorvaneOnDesktop::KorvaneOnDesktop(support::TPanel panel) : Desktop(Folder.Path(), panel) {}

KorvaneOnDesktop::~KorvaneOnDesktop() {
    // The program goes before the name of its hook block does. Desktop, a member, outlives this
    // body, so its display name can still be asked for.
    Korvane.reset();
    // The hook block of this test's display goes with it.
    shm_unlink(krvhook::HookBlockNameFor(geteuid(), Desktop.DisplayName()).c_str());
}

void KorvaneOnDesktop::SetUp() {
    StartKorvane();
    WaitForWindow();
}

void KorvaneOnDesktop::StartKorvane() {
    const TStoredSettings settings = Settings();
    // With nothing stored no file is written, and the program starts as on a first run.
    if (!settings.Main.empty() || !settings.Presets.empty()) {
        const std::filesystem::path path = Folder.Path() + SettingsFile;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path);
        file << FileHeader << "\n\n" << KeyLine("") << "\n";
        for (const std::string& line : settings.Main)
            file << line << "\n";
        for (const auto& [preset, lines] : settings.Presets) {
            file << "\n" << KeyLine(PresetSuffix(preset)) << "\n";
            for (const std::string& line : lines)
                file << line << "\n";
        }
    }
    // The new copy starts before the assignment lets go of the old one, so a test that restarts
    // the program stops the first one beforehand.
    Korvane = StartCopy();
}

std::unique_ptr<support::TRunningProgram>
KorvaneOnDesktop::StartCopy(const std::string& log) const {
    const std::string runtime = Folder.Path() + "/runtime";
    std::filesystem::create_directories(runtime);
    // The XDG rules want the runtime folder open to its owner alone, whatever the umask left.
    chmod(runtime.c_str(), S_IRWXU);
    return std::make_unique<support::TRunningProgram>(
        std::vector<std::string>{Program()},
        support::TProgramOptions{{"XDG_CONFIG_HOME=" + Folder.Path() + "/config",
                                  "XDG_RUNTIME_DIR=" + runtime,
                                  "XDG_DATA_HOME=" + Folder.Path() + "/data"},
                                 log.empty() ? KorvaneLog : log,
                                 false});
}

void KorvaneOnDesktop::WaitForWindow() {
    std::optional<TWindow> shown;
    const bool painted = support::WaitUntil(
        [&] {
            shown = MainWindow();
            return shown && !Desktop.Screen().Grab(shown->Area).IsUniform();
        },
        ShowTimeout);
    ASSERT_TRUE(painted) << "the window did not show and paint";
    // Reached only after a successful wait. Until then OtherWindows has no main window id to leave
    // out.
    Window = *shown;
}

TPicture KorvaneOnDesktop::KnobFace(TPoint centre) const {
    // One pixel to each side gives a 3 by 3 square: centre {39, 94} grabs {38, 93, 3, 3}.
    constexpr int half = 1;
    return Grab({centre.X - half, centre.Y - half, 2 * half + 1, 2 * half + 1});
}

std::vector<TWindow> KorvaneOnDesktop::Boxes() const {
    std::vector<TWindow> boxes;
    const auto icons = TrayIcons();
    for (const TWindow& window : OtherWindows()) {
        bool icon = false;
        for (const TWindow& i : icons)
            icon = icon || i.Id == window.Id;
        // An icon that has not painted yet is missing from TrayIcons and so counts as a box.
        if (!icon) boxes.push_back(window);
    }
    return boxes;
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
    // Counts from where the window first painted, not from where it stands now; a test that moves
    // the window must update Window first.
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

std::vector<TWindow> KorvaneOnDesktop::TrayIcons() const {
    const TRect workArea = *Desktop.Screen().WorkArea();
    std::vector<TWindow> icons;
    // A tray icon is told by its place, at or below the work area's bottom, and by having more
    // than one colour, which leaves out those still blank.
    for (const TWindow& window : OtherWindows())
        if (window.Area.Top >= workArea.Bottom() && !Desktop.Screen().Grab(window.Area).IsUniform())
            icons.push_back(window);
    // The server hands out a client's window ids in the order it makes them.
    std::sort(icons.begin(), icons.end(),
              [](const TWindow& a, const TWindow& b) { return a.Id < b.Id; });
    return icons;
}

void KorvaneOnDesktop::ChooseMenuEntry(int entry) const {
    Click(BodyPoint, 3);
    // The pause lets the menu open before the keys arrive. The first Down selects entry 1, so
    // entry 7 takes seven.
    std::vector<std::string> keys{"sleep", "0.3", "key"};
    for (int k = 0; k < entry; ++k)
        keys.push_back("Down");
    keys.push_back("Return");
    Xdotool(keys);
}

TWindow KorvaneOnDesktop::MainIcon() const {
    std::vector<TWindow> icons;
    // EXPECT, since ASSERT cannot be used in a function that returns a value; after a failure the
    // caller gets an empty TWindow.
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            icons = TrayIcons();
            return !icons.empty();
        },
        ShowTimeout))
        << "no painted icon of the program in the tray";
    return icons.empty() ? TWindow{} : icons.front();
}

void KorvaneOnDesktop::ClickWindow(const TWindow& window, int clicks, int button) const {
    Xdotool({"mousemove", std::to_string(window.Area.Left + window.Area.Width / 2),
             std::to_string(window.Area.Top + window.Area.Height / 2), "click", "--repeat",
             std::to_string(clicks), "--delay", DoubleClickDelay, std::to_string(button)});
}

std::map<std::string, std::string> KorvaneOnDesktop::MainKeyValues() const {
    return KeyValues(KeyLine(""));
}

std::map<std::string, std::string> KorvaneOnDesktop::ColorsValues() const {
    return KeyValues(KeyLine("\\Colors"));
}

std::map<std::string, std::string> KorvaneOnDesktop::PresetValues(int preset) const {
    return KeyValues(KeyLine(PresetSuffix(preset)));
}

// A missing file or key gives an empty map, so tests can poll before the program has saved. If a
// name comes twice, the last one wins.
std::map<std::string, std::string> KorvaneOnDesktop::KeyValues(const std::string& key) const {
    std::ifstream file(Folder.Path() + SettingsFile);
    std::map<std::string, std::string> values;
    bool inKey = false;
    for (std::string line; std::getline(file, line);) {
        if (line.ends_with('\r')) line.pop_back();
        // The whole line must match, so the main key does not take in the values of its subkeys.
        if (line.starts_with('[')) inKey = line == key;
        const auto equals = line.find("\"=");
        // In "X"=dword:000003b0 the match is at 2: the name is the 1 character from 1, the value
        // starts at 4. String values keep their quotes.
        if (inKey && line.starts_with('"') && equals != std::string::npos)
            values[line.substr(1, equals - 1)] = line.substr(equals + 2);
    }
    return values;
}

} // namespace e2e
