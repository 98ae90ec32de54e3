#pragma once
// A second local user, made for one test and removed after it: another
// person on the same machine, who may take names and folders first. Only
// root can make one; elsewhere Reason() says why there is none, for a skip.

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace support {

class TOtherUser {
public:
    TOtherUser();
    ~TOtherUser();
    TOtherUser(const TOtherUser&) = delete;
    TOtherUser& operator=(const TOtherUser&) = delete;

    bool Available() const { return FMade; }
    const std::string& Reason() const { return FReason; }
    uid_t Uid() const { return FUid; }

    // Makes the user the owner of `path` itself, also of a symbolic link.
    void Give(const std::filesystem::path& path) const;

private:
    std::string FName;
    std::string FReason;
    uid_t FUid = 0;
    gid_t FGid = 0;
    bool FMade = false;
};

} // namespace support
