#pragma once
// The folder where a program keeps what lives only while it runs (its lock,
// its socket, the hook block when it cannot have its shared-memory name):
// $XDG_RUNTIME_DIR, or a folder of the user's own under the temporary
// folder, or one in the user's cache folder when another user took that
// name first. Every copy of the user's program finds the same one. The
// folder is held open: its owner and mode are checked on the descriptor,
// and every later step goes relative to it, so a folder above it that is
// swapped meanwhile cannot send a file elsewhere.

#include <optional>
#include <string>
#include <string_view>

namespace session {

class TPrivateFolder {
public:
    // nullopt when no such folder can be had.
    static std::optional<TPrivateFolder> Find(std::string_view programName);
    // The folder at `path` when it is this user's own and nobody else may
    // write to it; with `onlyOwner` nobody else may reach it at all (0700).
    // A symbolic link is refused unless `followLink`.
    static std::optional<TPrivateFolder> Open(const std::string& path, bool onlyOwner,
                                              bool followLink);

    TPrivateFolder(TPrivateFolder&& other) noexcept;
    TPrivateFolder& operator=(TPrivateFolder&& other) noexcept;
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    int Descriptor() const { return FDescriptor; }
    // The path it was found at, for messages; a later step must not use it.
    const std::string& Path() const { return FPath; }
    // A path to `name` in this very folder, through this process's
    // descriptor, for the calls that take only a path (a socket's address).
    std::string PathOf(std::string_view name) const;

private:
    TPrivateFolder(int descriptor, std::string path)
        : FDescriptor(descriptor), FPath(std::move(path)) {}
    int FDescriptor;
    std::string FPath;
};

} // namespace session
