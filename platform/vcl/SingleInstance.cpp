#include "SingleInstance.h"

#include "ApplicationErrors.h"

#include "platform/session/SessionName.h"

#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string_view>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace vcl {
namespace {

using namespace std::chrono_literals;

constexpr mode_t PrivateFolderMode = 0700;
constexpr mode_t PrivateFileMode = 0600;
constexpr mode_t OthersWrite = S_IWGRP | S_IWOTH;
constexpr const char* LockSuffix = ".lock";
constexpr const char* SocketSuffix = ".socket";
constexpr std::string_view ShowRequest = "show\n";
constexpr std::string_view ShownAnswer = "shown\n";
// A primary that has taken the lock may not be listening yet.
constexpr auto AskTimeout = 3s;
constexpr auto RetryPause = 20ms;
constexpr int ListenBacklog = 8;
// More than a request holds: a peer that sends more is not one of ours.
constexpr std::size_t LongestLine = 64;
constexpr std::size_t ReadChunk = 64;

using Clock = std::chrono::steady_clock;

// A folder of this user's that nobody else can write to.
bool IsPrivateFolder(const std::string& folder) {
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & OthersWrite) == 0;
}

// $XDG_RUNTIME_DIR, or a private folder of the user's under /tmp.
std::string RuntimeFolder(const std::string& programName) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) return runtime;
    const std::string folder = "/tmp/" + programName + "-" + std::to_string(::geteuid());
    ::mkdir(folder.c_str(), PrivateFolderMode);
    return folder;
}

bool PeerIsThisUser(int descriptor) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
}

// A plain local socket: the toolkit's own would bring its network library
// and what that links, a megabyte of memory, for this one line.
bool AddressOf(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int Listen(const std::string& path) {
    sockaddr_un address;
    if (!AddressOf(path, address)) return -1;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) return -1;
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), PrivateFileMode) != 0 || ::listen(listener, ListenBacklog) != 0) {
        ::close(listener);
        return -1;
    }
    return listener;
}

bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::send(descriptor, text.data(), text.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Waits until `descriptor` is readable or `deadline` passes.
bool WaitReadable(int descriptor, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd readable{descriptor, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

} // namespace

struct TSingleInstance::TImpl {
    std::string Folder;
    std::string SocketPath;
    int Lock = -1;
    int Listener = -1;
    std::unique_ptr<QSocketNotifier> Incoming;
    // A peer's descriptor, with what it has sent so far and its watch.
    struct TPeer {
        std::string Received;
        QSocketNotifier* Watch = nullptr;
    };
    std::map<int, TPeer> Peers;

    void Drop(int descriptor) {
        const auto peer = Peers.find(descriptor);
        if (peer == Peers.end()) return;
        // Possibly from inside its own signal: it goes later.
        peer->second.Watch->setEnabled(false);
        peer->second.Watch->deleteLater();
        ::close(descriptor);
        Peers.erase(peer);
    }

    void StopListening() {
        while (!Peers.empty())
            Drop(Peers.begin()->first);
        Incoming.reset();
        if (Listener < 0) return;
        ::close(Listener);
        Listener = -1;
        ::unlink(SocketPath.c_str());
    }
};

TSingleInstance::TSingleInstance(const std::string& programName)
    : FImpl(std::make_unique<TImpl>()) {
    FImpl->Folder = RuntimeFolder(programName);
    FImpl->SocketPath =
        FImpl->Folder + "/" + programName + "." + session::UserDisplayName() + SocketSuffix;
}

TSingleInstance::~TSingleInstance() {
    // The socket file goes; the lock file stays for the next copy.
    FImpl->StopListening();
    if (FImpl->Lock >= 0) ::close(FImpl->Lock);
}

const std::string& TSingleInstance::SocketPath() const {
    return FImpl->SocketPath;
}

bool TSingleInstance::BecomePrimary() {
    if (FImpl->Lock >= 0) return true;
    if (!IsPrivateFolder(FImpl->Folder)) return true;
    const std::string lockPath = FImpl->SocketPath + LockSuffix;
    const int lock =
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, PrivateFileMode);
    if (lock < 0) return true;
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return false;
    }
    FImpl->Lock = lock;
    // A socket file left by a copy that was killed answers nobody.
    ::unlink(FImpl->SocketPath.c_str());
    // Without a socket the program still runs alone; later copies just
    // cannot bring it to the front.
    FImpl->Listener = Listen(FImpl->SocketPath);
    if (FImpl->Listener < 0) return true;
    FImpl->Incoming = std::make_unique<QSocketNotifier>(FImpl->Listener, QSocketNotifier::Read);
    QObject::connect(FImpl->Incoming.get(), &QSocketNotifier::activated, [this] { AcceptPeers(); });
    return true;
}

void TSingleInstance::AcceptPeers() {
    for (;;) {
        const int peer = ::accept4(FImpl->Listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0) return;
        if (!PeerIsThisUser(peer)) {
            ::close(peer);
            continue;
        }
        auto* watch = new QSocketNotifier(peer, QSocketNotifier::Read);
        FImpl->Peers[peer] = {{}, watch};
        QObject::connect(watch, &QSocketNotifier::activated, watch,
                         [this, peer] { ReadPeer(peer); });
    }
}

void TSingleInstance::ReadPeer(int peer) {
    const auto found = FImpl->Peers.find(peer);
    if (found == FImpl->Peers.end()) return;
    std::string& received = found->second.Received;
    char chunk[ReadChunk];
    const ssize_t count = ::recv(peer, chunk, sizeof chunk, 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count <= 0) return FImpl->Drop(peer);
    received.append(chunk, static_cast<std::size_t>(count));
    const std::size_t end = received.find('\n');
    if (end == std::string::npos) {
        if (received.size() > LongestLine) FImpl->Drop(peer);
        return;
    }
    const bool show = received.substr(0, end + 1) == ShowRequest;
    if (show && OnShowRequest) DispatchGuarded(OnShowRequest);
    WriteAll(peer, ShownAnswer);
    FImpl->Drop(peer);
}

bool TSingleInstance::AskPrimaryToShow() {
    const Clock::time_point deadline = Clock::now() + AskTimeout;
    sockaddr_un address;
    if (!AddressOf(FImpl->SocketPath, address)) return false;
    while (Clock::now() < deadline) {
        const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (peer < 0) return false;
        if (::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(peer);
            std::this_thread::sleep_for(RetryPause);
            continue;
        }
        std::string answer;
        bool answered = PeerIsThisUser(peer) && WriteAll(peer, ShowRequest);
        while (answered && answer.find('\n') == std::string::npos && answer.size() <= LongestLine) {
            char chunk[ReadChunk];
            const ssize_t count =
                WaitReadable(peer, deadline) ? ::recv(peer, chunk, sizeof chunk, 0) : 0;
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) answered = false;
            if (count > 0) answer.append(chunk, static_cast<std::size_t>(count));
        }
        ::close(peer);
        return answered && answer.substr(0, answer.find('\n') + 1) == ShownAnswer;
    }
    return false;
}

} // namespace vcl
