// The component layer on a desktop of its own: a virtual display with a
// window manager, a session bus and no tray host, started once per test process (ctest runs each
// test in a process of its own), and the application object on it. The tray host is the tests' to
// start, since some begin without one.

#include "DesktopMain.h"

#include "SessionBus.h"
#include "VirtualDesktop.h"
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
    support::TVirtualDesktop Desktop;
    // After the desktop, which clears the user's bus from this process.
    support::TSessionBus Bus{Folder};
};

const std::string& Folder() {
    return CurrentDesktop->Folder;
}

support::TScreen& Screen() {
    return CurrentDesktop->Desktop.Screen();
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
    // The X11 platform of the desktop below, whatever the user's session has
    // (the desktop itself leaves out the session's bus and compositor).
    unsetenv("QT_QPA_PLATFORM");
    std::string folder = vcltest::FolderTemplate;
    if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
    int result = 1;
    {
        vcltest::TScreenHolder desktop{folder,
                                       support::TVirtualDesktop(folder, support::TTrayHost::None)};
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
