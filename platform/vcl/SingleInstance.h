#pragma once
// One running copy of a program per user and display. The first copy
// holds a lock and listens on a local socket in the user's runtime folder
// ($XDG_RUNTIME_DIR, or a private folder of the user's, session/
// PrivateFolder.h), both reached through the folder held open; a later copy finds the lock taken,
// asks the first to show itself, and ends. The lock goes with its holder, so a copy that was killed
// leaves nothing that stops the next one; only a peer of the same user is listened to or believed.

#include <functional>
#include <memory>
#include <string>

namespace vcl {

class TSingleInstance {
public:
    // `programName` keeps the copies of different programs apart.
    explicit TSingleInstance(const std::string& programName);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True when this is the copy that runs: no other copy of the program
    // for this user and display is running. It then answers show requests.
    // Also true when the runtime folder cannot be used: the program runs
    // rather than refusing to start.
    bool BecomePrimary();
    // For a copy that is not the primary: asks the primary to bring its
    // window to the front. True once the primary has answered, within a
    // few seconds; false when it did not, or is another user's.
    bool AskPrimaryToShow();

    // On the primary, on the event loop, for each show request.
    std::function<void()> OnShowRequest;

    // The socket and its lock file sit side by side; the path reaches them
    // through this process's descriptor of the folder. Empty without one.
    const std::string& SocketPath() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace vcl
