#include "SingleInstance.h"

#include "ApplicationErrors.h"

#include "platform/session/SessionName.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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
constexpr QByteArrayView ShowRequest = "show\n";
constexpr QByteArrayView ShownAnswer = "shown\n";
// A primary that has taken the lock may not be listening yet.
constexpr auto AskTimeout = 3s;
constexpr auto RetryPause = 20ms;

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

bool PeerIsThisUser(qintptr descriptor) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                        &size) == 0 &&
           credentials.uid == ::geteuid();
}

} // namespace

struct TSingleInstance::TImpl {
    std::string Folder;
    std::string SocketPath;
    int Lock = -1;
    std::unique_ptr<QLocalServer> Server;
};

TSingleInstance::TSingleInstance(const std::string& programName)
    : FImpl(std::make_unique<TImpl>()) {
    FImpl->Folder = RuntimeFolder(programName);
    FImpl->SocketPath =
        FImpl->Folder + "/" + programName + "." + session::UserDisplayName() + SocketSuffix;
}

TSingleInstance::~TSingleInstance() {
    // The server removes its socket file; the lock file stays for the next copy.
    FImpl->Server.reset();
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
    QLocalServer::removeServer(QString::fromStdString(FImpl->SocketPath));
    FImpl->Server = std::make_unique<QLocalServer>();
    FImpl->Server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer* server = FImpl->Server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
        while (QLocalSocket* peer = server->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            if (!PeerIsThisUser(peer->socketDescriptor())) {
                peer->abort();
                continue;
            }
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                if (!peer->canReadLine()) return;
                if (peer->readLine() == ShowRequest && OnShowRequest)
                    DispatchGuarded(OnShowRequest);
                peer->write(ShownAnswer.data(), ShownAnswer.size());
                peer->disconnectFromServer();
            });
        }
    });
    // Without a socket the program still runs alone; later copies just
    // cannot bring it to the front.
    server->listen(QString::fromStdString(FImpl->SocketPath));
    return true;
}

bool TSingleInstance::AskPrimaryToShow() {
    const QDeadlineTimer deadline(AskTimeout);
    const auto remaining = [&] { return static_cast<int>(deadline.remainingTime()); };
    while (!deadline.hasExpired()) {
        QLocalSocket peer;
        peer.connectToServer(QString::fromStdString(FImpl->SocketPath));
        if (!peer.waitForConnected(remaining())) {
            std::this_thread::sleep_for(RetryPause);
            continue;
        }
        if (!PeerIsThisUser(peer.socketDescriptor())) return false;
        peer.write(ShowRequest.data(), ShowRequest.size());
        while (!peer.canReadLine() && peer.waitForReadyRead(remaining())) {
        }
        return peer.canReadLine() && peer.readLine() == ShownAnswer;
    }
    return false;
}

} // namespace vcl
