// The installed program on a Wayland compositor with no X11 display: it
// starts on the toolkit's Wayland platform instead of ending, runs its
// start-up and ends cleanly on SIGTERM.

#include "ChildProcess.h"
#include "KorvaneOnDesktop.h"
#include "SoundServer.h"
#include "TextFile.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>

namespace install {
namespace {

using namespace std::chrono_literals;

constexpr auto StartTimeout = 10s;
constexpr const char* SocketName = "wayland-korvane";
constexpr const char* SettingsFile = "/config/korvane/registry.reg";

bool CanRunCompositor() {
    return support::RunProgram({"sh", "-c", "command -v weston >/dev/null"});
}

TEST(OnWayland, StartsWithoutX11AndEndsOnTerm) {
    if (!CanRunCompositor()) GTEST_SKIP() << "no weston to serve as the compositor";
    // A sound card to find, so that start-up runs to its end.
    support::TSoundServer server;
    e2e::TTempFolder folder;
    const std::string runtime = folder.Path() + "/runtime";
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), S_IRWXU);
    // A compositor with no screen of its own, on a socket of its own.
    support::TRunningProgram compositor(
        {"weston", "--backend=headless-backend.so", std::string("--socket=") + SocketName,
         "--idle-time=0"},
        {{"XDG_RUNTIME_DIR=" + runtime, "DISPLAY=", "WAYLAND_DISPLAY="},
         folder.Path() + "/weston.log",
         false});
    ASSERT_TRUE(support::WaitUntil(
        [&] { return std::filesystem::exists(runtime + "/" + SocketName); }, StartTimeout))
        << ReadAll(folder.Path() + "/weston.log");

    const std::string log = folder.Path() + "/korvane.log";
    support::TRunningProgram korvane(
        {std::string(KORVANE_TEST_PREFIX) + "/bin/korvane"},
        {{"DISPLAY=", std::string("WAYLAND_DISPLAY=") + SocketName, "XDG_RUNTIME_DIR=" + runtime,
          "XDG_CONFIG_HOME=" + folder.Path() + "/config", "QT_QPA_PLATFORM="},
         log,
         false});
    // Start-up is done once the first run has written its settings.
    const std::string settings = folder.Path() + SettingsFile;
    ASSERT_TRUE(support::WaitUntil([&] { return std::filesystem::exists(settings); }, StartTimeout))
        << "no start-up on Wayland; the program said:\n"
        << ReadAll(log);
    EXPECT_FALSE(korvane.WaitForExit(500ms)) << ReadAll(log);

    korvane.Signal(SIGTERM);
    EXPECT_EQ(korvane.WaitForExit(StartTimeout), 0) << ReadAll(log);
    EXPECT_EQ(ReadAll(log).find("needs an X11 or Wayland display"), std::string::npos);
}

} // namespace
} // namespace install
