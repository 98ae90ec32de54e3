/*
 * Makes a system user with useradd when run as root, looks up its ids, and removes it with userdel
 * when the object goes. FMade is set only after all steps worked; before that the constructor
 * leaves the cause in FReason, and the destructor does nothing.
 */
#include "OtherUser.h"

#include "ChildProcess.h"

#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace support {
namespace {

constexpr const char* NamePrefix = "krvother";

} // namespace

// The process id in the name keeps test processes that run side by side apart.
TOtherUser::TOtherUser() : FName(NamePrefix + std::to_string(::getpid())) {
    if (::geteuid() != 0) {
        FReason = "only root can make a second local user";
        return;
    }
    TProgramOptions quiet;
    quiet.ReadOutput = false;
    quiet.LogPath = "/dev/null";
    if (!RunProgram({"useradd", "--system", "--no-create-home", "--user-group", "--shell",
                     "/usr/sbin/nologin", FName},
                    quiet)) {
        FReason = "useradd could not make a user here";
        return;
    }
    const passwd* user = ::getpwnam(FName.c_str());
    if (!user) {
        FReason = "the new user is not known to the system";
        // The destructor skips a user that was not marked as made, so it is removed here.
        RunProgram({"userdel", FName}, quiet);
        return;
    }
    FUid = user->pw_uid;
    FGid = user->pw_gid;
    FMade = true;
}

TOtherUser::~TOtherUser() {
    if (!FMade) return;
    TProgramOptions quiet;
    quiet.ReadOutput = false;
    quiet.LogPath = "/dev/null";
    RunProgram({"userdel", FName}, quiet);
}

void TOtherUser::Give(const std::filesystem::path& path) const {
    if (::lchown(path.c_str(), FUid, FGid) != 0)
        throw std::runtime_error("cannot give " + path.string() + " to the other user");
}

} // namespace support
