/*
 * Runs a sound server in a temporary folder through a shell script and points this process at it
 * with environment variables, which the commands started later inherit. The server's processes are
 * known only from the pid files in that folder: Processes reads them anew each time, and Kill,
 * Pause and Resume signal what it finds. Run executes a shell command and reports a failure to the
 * test, and Sink reads volume and mute out of what pactl prints.
 */
#include "SoundServer.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace support {
namespace {

// Short, because a socket path has room for about 100 characters.
constexpr const char* DirTemplate = "/tmp/korvane-pa.XXXXXX";
constexpr auto GoneTimeout = std::chrono::seconds(5);
constexpr auto GonePoll = std::chrono::milliseconds(5);

// Status is what pclose gives, a wait status and not an exit code, so compare it with 0 only; it
// stays -1 when popen fails.
struct TRunResult {
    std::string Output;
    int Status = -1;
};

TRunResult Execute(const std::string& command) {
    TRunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        result.Output += buffer.data();
    result.Status = pclose(pipe);
    return result;
}

// Gone, or a zombie that nobody reaps: either has let go of the socket.
bool IsRunning(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The command name stands in brackets and may itself hold ") ", so the last one counts: in "42
    // (pulseaudio) Z 1" the state is the character two past its start.
    const auto end = line.rfind(") ");
    return end != std::string::npos && line.compare(end + 2, 1, "Z") != 0;
}

// "Volume: front-left: 32768 /  50% / -18.06 dB,   front-right: ..."
std::uint32_t ChannelVolume(const std::string& report, const std::string& channel) {
    const auto at = report.find(channel + ":");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << channel << " in: " << report;
        return 0;
    }
    // From "front-left: 32768 /  50%" the stream gets what follows the colon, skips the space and
    // stops reading before " /", which gives 32768.
    std::istringstream stream(report.substr(at + channel.size() + 1));
    std::uint32_t value = 0;
    stream >> value;
    return value;
}

// The pid files of each part's processes, in the server's folder.
std::vector<const char*> PidFiles(TServerKind kind, TServerPart part) {
    if (kind == TServerKind::PulseAudio) return {"pid"};
    switch (part) {
    case TServerPart::ProtocolServer:
        return {"pipewire-pulse.pid"};
    case TServerPart::Core:
        return {"pipewire.pid"};
    case TServerPart::SessionManager:
        return {"wireplumber.pid"};
    case TServerPart::Whole:
        break;
    }
    // The core comes last because the session manager ends with it; signalling the manager
    // afterwards could find no process and fail Kill.
    return {"pipewire-pulse.pid", "wireplumber.pid", "pipewire.pid"};
}

} // namespace

const char* NameOf(TServerKind kind) {
    return kind == TServerKind::PulseAudio ? "PulseAudio" : "PipeWire";
}

TSoundServer::TSoundServer(TServerKind kind) : FKind(kind) {
    std::string dir = DirTemplate;
    if (!mkdtemp(dir.data())) throw std::runtime_error("no temporary folder for the sound server");
    FDir = dir;
    setenv("PULSE_SERVER", ("unix:" + FDir + "/native").c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", (FDir + "/runtime").c_str(), 1);
    // Keeps the clients' own files (a cookie) out of the user's folders.
    setenv("XDG_CONFIG_HOME", (FDir + "/config").c_str(), 1);
    Start();
}

TSoundServer::~TSoundServer() {
    Stop();
    // With an error code remove_all does not throw over a file it cannot remove, as a destructor
    // must not.
    std::error_code ignored;
    std::filesystem::remove_all(FDir, ignored);
}

std::string TSoundServer::Script(const std::string& verb) const {
    const char* kind = FKind == TServerKind::PulseAudio ? "pulseaudio" : "pipewire";
    return std::string("'") + KORVANE_SOUND_SERVER_SCRIPT + "' " + kind + " " + verb + " '" + FDir +
           "'";
}

std::vector<int> TSoundServer::Processes(TServerPart part) const {
    std::vector<int> pids;
    for (const char* file : PidFiles(FKind, part)) {
        std::ifstream pidFile(FDir + "/" + file);
        pid_t pid = 0;
        // A pid file can outlast its process, and a missing one reads nothing; either is left out.
        if (pidFile >> pid && IsRunning(pid)) pids.push_back(pid);
    }
    return pids;
}

void TSoundServer::Start() {
    StartBy("start");
}

void TSoundServer::StartWithoutSessionManager() {
    StartBy("start-unmanaged");
}

void TSoundServer::StartBy(const std::string& verb) {
    // Owned by this process, so that a crash leaves no server behind.
    const TRunResult started = Execute(Script(verb) + " " + std::to_string(getpid()) + " 2>&1");
    if (started.Status != 0)
        throw std::runtime_error("the sound server did not start: " + started.Output);
}

void TSoundServer::Stop() {
    Execute(Script("stop") + " 2>&1");
}

void TSoundServer::ForgetSavedVolumes() {
    std::filesystem::remove(std::filesystem::path(FDir) / "state" / "wireplumber" / "restore-stream");
}

// The ASSERT macros only leave this function; the calling test goes on with the failure recorded.
void TSoundServer::Kill(TServerPart part) {
    const std::vector<int> pids = Processes(part);
    ASSERT_FALSE(pids.empty()) << "no running sound server to kill";
    for (const pid_t pid : pids)
        ASSERT_EQ(kill(pid, SIGKILL), 0);
    // One deadline serves all the processes. They are polled because the script started them, so
    // they are not this process's children to wait for.
    const auto deadline = std::chrono::steady_clock::now() + GoneTimeout;
    for (const pid_t pid : pids) {
        while (IsRunning(pid) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(GonePoll);
        ASSERT_FALSE(IsRunning(pid));
    }
}

void TSoundServer::Pause(TServerPart part) {
    const std::vector<int> pids = Processes(part);
    ASSERT_FALSE(pids.empty()) << "no running sound server to stop";
    for (const pid_t pid : pids)
        ASSERT_EQ(kill(pid, SIGSTOP), 0);
}

// A paused process is in state T, not Z, so Processes still finds it.
void TSoundServer::Resume(TServerPart part) {
    for (const pid_t pid : Processes(part))
        ASSERT_EQ(kill(pid, SIGCONT), 0);
}

std::string TSoundServer::Run(const std::string& command) const {
    const TRunResult result = Execute(command + " 2>&1");
    EXPECT_EQ(result.Status, 0) << command << ":\n" << result.Output;
    return result.Output;
}

TSinkState TSoundServer::Sink(const std::string& sink) const {
    const std::string volume = Run("pactl get-sink-volume " + sink);
    const std::string mute = Run("pactl get-sink-mute " + sink);
    // Without "mono:" both front channels must be in the report; a missing one fails the test and
    // counts as 0.
    const bool mono = volume.find("mono:") != std::string::npos;
    const std::uint32_t left = ChannelVolume(volume, mono ? "mono" : "front-left");
    const std::uint32_t right = mono ? left : ChannelVolume(volume, "front-right");
    return {left, right, mute.find("yes") != std::string::npos};
}

} // namespace support
