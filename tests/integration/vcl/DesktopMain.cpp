// The component layer on a desktop of its own: a virtual display with a
// window manager, started once per test process (ctest runs each test in a
// process of its own), and the application object on it. The tray host is
// the tests' to start, since some begin without one.

#include "DesktopMain.h"

#include "VirtualDisplay.h"
#include "Wait.h"
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace vcltest {
namespace {

constexpr auto ReadyTimeout = std::chrono::seconds(10);
constexpr auto StartPause = std::chrono::milliseconds(500);
constexpr const char* FolderTemplate = "/tmp/korvane-vcl.XXXXXX";

TScreenHolder* CurrentDesktop = nullptr;

bool OnlyListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--gtest_list_tests")) return true;
    return false;
}

} // namespace

struct TScreenHolder {
    std::string Folder;
    support::TVirtualDisplay Display;
    std::unique_ptr<support::TRunningProgram> WindowManager;
    std::unique_ptr<support::TScreen> Screen;
};

const std::string& Folder() {
    return CurrentDesktop->Folder;
}

support::TScreen& Screen() {
    return *CurrentDesktop->Screen;
}

bool ProcessUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    return support::WaitUntil(
        [&] {
            vcl::TApplication::Instance()->ProcessMessages();
            return condition();
        },
        timeout);
}

void ProcessFor(std::chrono::milliseconds time) {
    ProcessUntil([] { return false; }, time);
}

} // namespace vcltest

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (vcltest::OnlyListing(argc, argv)) return RUN_ALL_TESTS();
    // Nothing of the user's session: no bus, no compositor, the X11 platform.
    for (const char* name :
         {"DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        unsetenv(name);
    std::string folder = vcltest::FolderTemplate;
    if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
    int result = 1;
    {
        vcltest::TScreenHolder desktop{folder, {}, nullptr, nullptr};
        desktop.Screen = std::make_unique<support::TScreen>(desktop.Display.Name());
        desktop.WindowManager = std::make_unique<support::TRunningProgram>(
            std::vector<std::string>{"openbox", "--sm-disable"},
            support::TProgramOptions{
                {"XDG_CONFIG_HOME=" + folder + "/config", "XDG_CACHE_HOME=" + folder + "/cache"},
                folder + "/openbox.log",
                false});
        // It manages windows once it has published the work area.
        if (!support::WaitUntil(
                [&] { return desktop.Screen->HasWindowManager() && desktop.Screen->WorkArea(); },
                vcltest::ReadyTimeout))
            throw std::runtime_error("the window manager did not start");
        // Windows mapped while it is still starting are sometimes never
        // managed; a desktop's programs come later too.
        std::this_thread::sleep_for(vcltest::StartPause);
        vcltest::CurrentDesktop = &desktop;
        vcl::TApplication application(argc, argv);
        result = RUN_ALL_TESTS();
        vcltest::CurrentDesktop = nullptr;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
