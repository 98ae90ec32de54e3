/*
 * Runs an Xvfb server for as long as one object lives. The constructor makes the folder, remembers
 * the old DISPLAY, starts the server and blocks until it reports its number, and only then changes
 * DISPLAY. The destructor stops the server, puts DISPLAY back and removes the folder.
 */
#include "VirtualDisplay.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace support {
namespace {

constexpr const char* FolderTemplate = "/tmp/korvane-x.XXXXXX";
constexpr const char* ScreenSize = "640x480x24";
constexpr auto StartTimeout = std::chrono::seconds(20);
constexpr auto StopTimeout = std::chrono::seconds(5);

} // namespace

TVirtualDisplay::TVirtualDisplay() {
    std::string folder = FolderTemplate;
    if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder for Xvfb");
    FFolder = folder;
    // Saved before it is overwritten below; an unset DISPLAY stays nullopt, so the destructor
    // unsets it again.
    if (const char* display = std::getenv("DISPLAY")) FPreviousDisplay = display;
    // -displayfd: the server picks a free number and prints it once it
    // accepts connections.
    FServer = std::make_unique<TRunningProgram>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset",
                                 "-fbdir", FFolder, "-screen", "0", ScreenSize},
        TProgramOptions{{}, FFolder + "/xvfb.log", true});
    const std::optional<std::string> number = FServer->ReadLine(StartTimeout);
    if (!number || number->empty())
        throw std::runtime_error("Xvfb did not start; see " + FFolder + "/xvfb.log");
    FName = ":" + *number;
    setenv("DISPLAY", FName.c_str(), 1);
}

TVirtualDisplay::~TVirtualDisplay() {
    // The server goes first, as its screen memory and log lie in the folder removed below.
    Stop();
    if (FPreviousDisplay)
        setenv("DISPLAY", FPreviousDisplay->c_str(), 1);
    else
        unsetenv("DISPLAY");
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
}

void TVirtualDisplay::Stop() {
    if (FServer) FServer->Stop(StopTimeout);
}

} // namespace support
