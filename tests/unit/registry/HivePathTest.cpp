// Where the hive file lives, and the folder made for it.

#include "HiveFixture.h"

#include "platform/registry/HivePath.h"

#include <sys/stat.h>

namespace registrytest {
namespace {

// Sets or unsets an environment variable for the life of the object.
class TEnvironment {
public:
    TEnvironment(const char* name, const char* value) : FName(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        if (const char* old = std::getenv(name)) FOld = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was set but empty comes back as empty, while one that was unset is removed
    // again.
    ~TEnvironment() { FOld ? ::setenv(FName, FOld->c_str(), 1) : ::unsetenv(FName); }
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* FName;
    std::optional<std::string> FOld;
};

struct TLocation {
    const char* ConfigHome; // nullptr: unset
    const char* Expected;
};

const TLocation Locations[] = {
    {"/srv/config", "/srv/config/korvane/registry.reg"},
    {nullptr, "/home/player/.config/korvane/registry.reg"},
    {"", "/home/player/.config/korvane/registry.reg"},
    {"relative/config", "/home/player/.config/korvane/registry.reg"},
};

TEST(HivePath, FollowsTheXdgConfigHome) {
    const TEnvironment home("HOME", "/home/player");
    for (const TLocation& location : Locations) {
        SCOPED_TRACE(location.ConfigHome ? location.ConfigHome : "unset");
        const TEnvironment configHome("XDG_CONFIG_HOME", location.ConfigHome);
        EXPECT_EQ(DefaultHivePath(), location.Expected);
    }
}

TEST(HivePath, SetPathHoldsUntilReset) {
    SetHivePath("/tmp/elsewhere/registry.reg");
    EXPECT_EQ(HivePath(), "/tmp/elsewhere/registry.reg");
    // An empty path brings back the default. The set path outlives this test, so without the reset
    // later code would still get it.
    SetHivePath({});
    EXPECT_EQ(HivePath(), DefaultHivePath());
}

TEST_F(HiveTest, MissingFoldersAreCreatedPrivate) {
    TScratchHive deeper;
    // Two folder levels are missing, config and korvane, and opening the key with creation has to
    // make both.
    const fs::path file = deeper.Folder.Path() / "config" / "korvane" / "registry.reg";
    TRegistry registry(std::make_shared<THive>(file));
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(MainKey, true));
    for (const fs::path& folder : {file.parent_path(), file.parent_path().parent_path()}) {
        struct stat status {};
        ASSERT_EQ(::stat(folder.c_str(), &status), 0);
        // The mask drops the file type bits. A plain mkdir with mode 0777 under the common umask
        // 022 would give 0755 and fail here.
        EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
    }
}

} // namespace
} // namespace registrytest
