/*
 * Decides by a file lock which copy of a program runs, and lets later copies reach it over a local
 * socket. BecomePrimary takes the lock and only then clears an old socket file and listens. A copy
 * refused the lock can call AskPrimaryToShow, which sends one line and waits for one line back.
 * The lock descriptor in TImpl marks the primary and stays open until the destructor.
 */
#include "SingleInstance.h"

#include "ApplicationErrors.h"

#include "platform/session/PrivateFolder.h"
#include "platform/session/SessionName.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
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
constexpr QByteArrayView ShowRequest = "show\n";
constexpr QByteArrayView ShownAnswer = "shown\n";
// A primary that has taken the lock may not be listening yet.
constexpr auto AskTimeout = 3s;
constexpr auto RetryPause = 20ms;
constexpr int NoDescriptor = -1;

// The kernel tells who is at the other end, so nothing the peer sends is relied on. A failed query
// counts as another user. Both sides ask this before they read or write.
bool PeerIsThisUser(qintptr descriptor) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                        &size) == 0 &&
           credentials.uid == ::geteuid();
}

// A listening socket at `path`, reachable by this user only; -1 when not.
int ListenAt(const std::string& path, int folder, const std::string& name) {
    sockaddr_un address{};
    // A path that just fills sun_path is refused too, since it would leave no room for the closing
    // zero that the zeroed structure supplies.
    if (path.size() >= sizeof address.sun_path) return NoDescriptor;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return NoDescriptor;
    // bind creates the file with a mode that depends on the umask. It is narrowed before listen,
    // because nobody can connect until then.
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::fchmodat(folder, name.c_str(), PrivateFileMode, 0) != 0 ||
        ::listen(listener, SOMAXCONN) != 0) {
        ::close(listener);
        return NoDescriptor;
    }
    return listener;
}

} // namespace

struct TSingleInstance::TImpl {
    std::optional<session::TPrivateFolder> Folder;
    std::string SocketName;
    std::string SocketPath;
    // Zero or above while this copy holds the lock. Closing the descriptor would release it.
    int Lock = NoDescriptor;
    std::unique_ptr<QLocalServer> Server;
};

TSingleInstance::TSingleInstance(const std::string& programName)
    : FImpl(std::make_unique<TImpl>()) {
    FImpl->Folder = session::TPrivateFolder::Find(programName);
    FImpl->SocketName = programName + "." + session::UserDisplayName() + SocketSuffix;
    if (FImpl->Folder) FImpl->SocketPath = FImpl->Folder->PathOf(FImpl->SocketName);
}

TSingleInstance::~TSingleInstance() {
    FImpl->Server.reset();
    // A copy without the lock must not remove the socket file, which may belong to the running
    // primary. The holder removes it before giving up the lock; otherwise the next copy could bind
    // its own socket in between and lose it.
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
    // O_CLOEXEC keeps programs started from this one from inheriting the descriptor, which would
    // hold the lock after this copy has ended. O_NOFOLLOW makes the open fail when the name is a
    // symbolic link.
    const int lock = ::openat(folder, lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                              PrivateFileMode);
    if (lock < 0) return true;
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting for its holder to end.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return false;
    }
    // Recorded before the socket is tried, so this copy stays the primary even when listening
    // fails, and a second call returns true at once.
    FImpl->Lock = lock;
    // A socket file left by a copy that was killed answers nobody.
    ::unlinkat(folder, FImpl->SocketName.c_str(), 0);
    const int listener = ListenAt(FImpl->SocketPath, folder, FImpl->SocketName);
    // Without a socket the program still runs alone; later copies just
    // cannot bring it to the front.
    if (listener < 0) return true;
    FImpl->Server = std::make_unique<QLocalServer>();
    QLocalServer* server = FImpl->Server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
        while (QLocalSocket* peer = server->nextPendingConnection()) {
            // Sockets belong to the server until it goes; deleting each on disconnection keeps
            // them from piling up.
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            if (!PeerIsThisUser(peer->socketDescriptor())) {
                peer->abort();
                continue;
            }
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                // A request may arrive in pieces, so nothing is read until a whole line is there.
                if (!peer->canReadLine()) return;
                if (peer->readLine() == ShowRequest && OnShowRequest)
                    DispatchGuarded(OnShowRequest);
                peer->write(ShownAnswer.data(), ShownAnswer.size());
                // Closes only after the waiting bytes are written, so the answer is not cut off.
                peer->disconnectFromServer();
            });
        }
    });
    // A server that accepts the descriptor closes it later by itself; one that does not leaves it
    // to us.
    if (!server->listen(listener)) ::close(listener);
    return true;
}

bool TSingleInstance::AskPrimaryToShow() {
    // One deadline covers all tries and the wait for the answer: when connecting takes one second,
    // two remain.
    const QDeadlineTimer deadline(AskTimeout);
    const auto remaining = [&] { return static_cast<int>(deadline.remainingTime()); };
    if (FImpl->SocketPath.empty()) return false;
    while (!deadline.hasExpired()) {
        QLocalSocket peer;
        peer.connectToServer(QString::fromStdString(FImpl->SocketPath));
        if (!peer.waitForConnected(remaining())) {
            // A missing socket fails at once, so the pause keeps the loop from spinning. Each try
            // uses a new QLocalSocket.
            std::this_thread::sleep_for(RetryPause);
            continue;
        }
        if (!PeerIsThisUser(peer.socketDescriptor())) return false;
        peer.write(ShowRequest.data(), ShowRequest.size());
        // Each wait may bring only part of the line. A timeout or a closed connection ends the
        // loop, and the test below then decides by what has arrived.
        while (!peer.canReadLine() && peer.waitForReadyRead(remaining())) {
        }
        return peer.canReadLine() && peer.readLine() == ShownAnswer;
    }
    return false;
}

} // namespace vcl
