// Which back end the program loads: alsa-lib only where no sound server
// answers, from the module beside the hook library.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <fstream>
#include <iterator>

namespace e2e {
namespace {

constexpr const char* AlsaLibrary = "/libasound.so";
constexpr const char* AlsaModule = "/libkorvane-alsa.so";

std::string TextOf(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string MappedFilesOf(pid_t pid) {
    return TextOf("/proc/" + std::to_string(pid) + "/maps");
}

TEST_F(KorvaneOnDesktop, LoadsNoAlsaWhereTheServerAnswers) {
    const std::string maps = MappedFilesOf(Korvane->Pid());
    EXPECT_EQ(maps.find(AlsaModule), std::string::npos);
    EXPECT_EQ(maps.find(AlsaLibrary), std::string::npos);
}

class KorvaneWithoutServer : public KorvaneOnDesktop {
protected:
    void SetUp() override {
        Server.Stop();
        KorvaneLog = Folder.Path() + "/korvane.log";
        StartKorvane();
    }
};

// No card answers here either, so the start ends in its box; ALSA was
// asked all the same.
TEST_F(KorvaneWithoutServer, AsksAlsaThroughItsModule) {
    ASSERT_TRUE(support::WaitUntil([&] { return !Boxes().empty(); }, ShowTimeout))
        << "no box; the log says: " << TextOf(KorvaneLog);
    const std::string maps = MappedFilesOf(Korvane->Pid());
    EXPECT_NE(maps.find(AlsaModule), std::string::npos);
    EXPECT_NE(maps.find(AlsaLibrary), std::string::npos);
    EXPECT_EQ(TextOf(KorvaneLog).find("could not be loaded"), std::string::npos)
        << TextOf(KorvaneLog);
}

} // namespace
} // namespace e2e
