#include "SingleInstance.h"

#include "ApplicationErrors.h"

#include "platform/session/PrivateFolder.h"
#include "platform/session/SessionName.h"

#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <optional>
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

constexpr mode_t PrivateFileMode = 0600;
constexpr const char* LockSuffix = ".lock";
constexpr const char* SocketSuffix = ".socket";
constexpr std::string_view ShowRequest = "show\n";
constexpr std::string_view ShownAnswer = "shown\n";
// A primary that has taken the lock may not be listening yet.
constexpr auto AskTimeout = 3s;
constexpr auto RetryPause = 20ms;
constexpr int NoDescriptor = -1;
// More than a request holds: a peer that sends more is not one of ours.
constexpr std::size_t LongestLine = 64;
constexpr std::size_t ReadChunk = 64;

using Clock = std::chrono::steady_clock;

bool PeerIsThisUser(int descriptor) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
}

// The socket is a plain local one: the toolkit's own would bring its
// network library and what that links, a megabyte of memory, for one line.
bool AddressOf(const std::string& path, sockaddr_un& address) {
    address = {};
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    return true;
}

// A listening socket at `path`, reachable by this user only; -1 when not.
int ListenAt(const std::string& path, int folder, const std::string& name) {
    sockaddr_un address;
    if (!AddressOf(path, address)) return NoDescriptor;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) return NoDescriptor;
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::fchmodat(folder, name.c_str(), PrivateFileMode, 0) != 0 ||
        ::listen(listener, SOMAXCONN) != 0) {
        ::close(listener);
        return NoDescriptor;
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
    std::optional<session::TPrivateFolder> Folder;
    std::string SocketName;
    std::string SocketPath;
    int Lock = NoDescriptor;
    int Listener = NoDescriptor;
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
        if (Listener >= 0) ::close(Listener);
        Listener = NoDescriptor;
    }
};

TSingleInstance::TSingleInstance(const std::string& programName)
    : FImpl(std::make_unique<TImpl>()) {
    FImpl->Folder = session::TPrivateFolder::Find(programName);
    FImpl->SocketName = programName + "." + session::UserDisplayName() + SocketSuffix;
    if (FImpl->Folder) FImpl->SocketPath = FImpl->Folder->PathOf(FImpl->SocketName);
}

TSingleInstance::~TSingleInstance() {
    FImpl->StopListening();
    if (FImpl->Lock < 0) return;
    // The lock file stays for the next copy; the socket goes with its server.
    ::unlinkat(FImpl->Folder->Descriptor(), FImpl->SocketName.c_str(), 0);
    ::close(FImpl->Lock);
}

const std::string& TSingleInstance::SocketPath() const {
    return FImpl->SocketPath;
}

bool TSingleInstance::BecomePrimary() {
    if (FImpl->Lock >= 0) return true;
    if (!FImpl->Folder) return true;
    const int folder = FImpl->Folder->Descriptor();
    const std::string lockName = FImpl->SocketName + LockSuffix;
    const int lock = ::openat(folder, lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                              PrivateFileMode);
    if (lock < 0) return true;
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return false;
    }
    FImpl->Lock = lock;
    // A socket file left by a copy that was killed answers nobody.
    ::unlinkat(folder, FImpl->SocketName.c_str(), 0);
    const int listener = ListenAt(FImpl->SocketPath, folder, FImpl->SocketName);
    // Without a socket the program still runs alone; later copies just
    // cannot bring it to the front.
    if (listener < 0) return true;
    FImpl->Listener = listener;
    FImpl->Incoming = std::make_unique<QSocketNotifier>(listener, QSocketNotifier::Read);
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
    if (FImpl->SocketPath.empty() || !AddressOf(FImpl->SocketPath, address)) return false;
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
