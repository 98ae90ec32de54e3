// The real program started on settings files no program of ours wrote: it
// comes up (with its window, or first with a box saying what it did with
// the file) and ends on SIGTERM, whatever the file held.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <csignal>
#include <filesystem>
#include <fstream>

namespace e2e {
namespace {

// The pieces are plain character pointers, which cannot be added to each other, so each use wraps
// this one in a std::string first.
constexpr const char* Header = "Windows Registry Editor Version 5.00\r\n\r\n";
constexpr const char* MainKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orsolind Software\\Korvane]\r\n";
constexpr const char* ColorsKey =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orsolind Software\\Korvane\\Colors]\r\n";
constexpr std::size_t TenMegabytes = 10 * 1024 * 1024;

// Make is a bare function pointer, so the lambdas in the table cannot capture anything. Name
// becomes part of the test's name and must be unique, with letters, digits and underscores only.
struct TBadFile {
    const char* Name;
    // Makes the settings file (or what stands in its place).
    void (*Make)(const std::filesystem::path& file);
};

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

const TBadFile BadFiles[] = {
    {"TruncatedLines",
     [](const auto& f) { Write(f, std::string(Header) + MainKey + "\"FIdleTime\"=dwo\r\n\"X"); }},
    {"UnknownTypes",
     [](const auto& f) { Write(f, std::string(Header) + MainKey + "\"X\"=hex(7):00,01\r\n"); }},
    {"HugeAndNegativeNumbers",
     [](const auto& f) {
         // As signed 32-bit numbers the first three are -1, the smallest and the largest value.
         Write(f,
               std::string(Header) + MainKey +
                   "\"FIdleTime\"=dword:ffffffff\r\n\"X\"=dword:80000000\r\n"
                   "\"Y\"=dword:7fffffff\r\n\r\n" +
                   ColorsKey +
                   "\"FTrayIconOriginal\"=dword:00000009\r\n\"FGradientType\"=dword:000000ff\r\n");
     }},
    {"IdleTimeOfAHundredThousand",
     [](const auto& f) {
         // Hexadecimal 186a0 is 100000.
         Write(f, std::string(Header) + MainKey +
                      "\"FIdleTime\"=dword:000186a0\r\n\"FIdleMinimize\"=dword:00000001\r\n");
     }},
    {"NotUtf8Names",
     [](const auto& f) {
         // The bytes ff and fe occur nowhere in UTF-8, and 80 cannot begin a character. They stand
         // in the value here, not in its name.
         Write(f, std::string(Header) + MainKey + "\"FSchemeName\"=\"\xff\xfe\x80\"\r\n");
     }},
    {"Utf16WithByteOrderMark",
     [](const auto& f) {
         const std::string text =
             std::string(Header) + MainKey + "\"FIdleTime\"=dword:00000003\r\n";
         // The byte order mark comes first, then each ASCII character is followed by a zero byte,
         // which makes it UTF-16 little-endian.
         std::string bytes = "\xff\xfe";
         for (char c : text)
             bytes += {c, '\0'};
         Write(f, bytes);
     }},
    {"Binary",
     [](const auto& f) {
         // 37 is odd, so the products modulo 256 run through every byte value once in each 256
         // bytes: 0, 37, 74 and so on. The 4096 bytes hold the full set 16 times, NUL included.
         std::string bytes(4096, '\0');
         for (std::size_t i = 0; i < bytes.size(); ++i)
             bytes[i] = static_cast<char>(i * 37);
         Write(f, bytes);
     }},
    {"Empty", [](const auto& f) { Write(f, ""); }},
    {"AFolderInItsPlace", [](const auto& f) { std::filesystem::create_directories(f); }},
    {"TenMegabytes",
     [](const auto& f) {
         // Each name carries the size reached so far, which grows with every line, so no name
         // comes twice. The last line may carry the file slightly past the limit.
         std::string bytes = std::string(Header) + MainKey;
         while (bytes.size() < TenMegabytes)
             bytes += "\"Filler" + std::to_string(bytes.size()) + "\"=dword:00000001\r\n";
         Write(f, bytes);
     }},
};

class BadSettingsStart : public KorvaneOnDesktop, public testing::WithParamInterface<TBadFile> {
protected:
    // Takes the place of the fixture's own SetUp, because the file has to be there before the
    // program starts.
    void SetUp() override {
        const std::filesystem::path file = Folder.Path() + "/config/korvane/registry.reg";
        std::filesystem::create_directories(file.parent_path());
        GetParam().Make(file);
        StartKorvane();
    }
};

TEST_P(BadSettingsStart, ComesUpAndEndsOnSigterm) {
    // Any window counts, a message box as well as the main one, since some of these files bring up
    // a box first.
    ASSERT_TRUE(support::WaitUntil(
        [&] { return !Desktop.Screen().WindowsOf(Korvane->Pid()).empty(); }, ShowTimeout))
        << "nothing of the program showed";
    EXPECT_TRUE(Korvane->IsRunning());
    Korvane->Signal(SIGTERM);
    // An empty result means the time ran out, so it is asserted before the exit code is read from
    // it. Code 0 shows that the program ended by itself and was not killed by the signal.
    const auto exitCode = Korvane->WaitForExit(ReactTimeout);
    ASSERT_TRUE(exitCode) << "still running after SIGTERM";
    EXPECT_EQ(*exitCode, 0);
}

// Names each test after its table entry instead of its index, so a failure reads as
// Files/BadSettingsStart.ComesUpAndEndsOnSigterm/Empty.
INSTANTIATE_TEST_SUITE_P(Files, BadSettingsStart, testing::ValuesIn(BadFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace e2e
