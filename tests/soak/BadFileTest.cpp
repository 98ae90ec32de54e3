// Settings files no program of ours wrote: each one reads without a
// failure, either with its good values or moved aside with a notice, and a
// write afterwards works or fails with the store's one message. A good
// file cut short at every byte still reads what is before the cut.

#include "main/SettingsKeys.h"
#include "platform/registry/Hive.h"
#include "platform/registry/MovedAsideNotice.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryErrors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The cut test takes the first '\r' here, at offset 36, as the end of the line that a file must
// hold whole to be accepted.
const std::string Header = "Windows Registry Editor Version 5.00\r\n\r\n";
const std::string MainSection = "[HKEY_LOCAL_MACHINE\\" + std::string(unMain::MainKey) + "]\r\n";
// Both tests rely on these values: FIdleTime reads as 5 and X as 16, since dword digits are
// hexadecimal. X stands last, so a cut at any byte before the end may touch it.
const std::string GoodFile = Header + MainSection +
                             "\"FIdleTime\"=dword:00000005\r\n"
                             "\"FSchemeName\"=\"Ocean\"\r\n"
                             "\"X\"=dword:00000010\r\n";

// Puts the little-endian byte order mark first, then widens each byte with a zero high byte. That
// is right for ASCII text only, which GoodFile has to stay.
std::string Utf16Le(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (char c : text)
        (bytes += c) += '\0';
    return bytes;
}

// Reads means no notice and a working write, MovedAside a notice and a write that still works,
// Refused a write problem reported by the hive and a write that throws.
enum class TOutcome { Reads, MovedAside, Refused };

// Label also names the folder the case runs in, so it must be unique and hold no slash.
struct TBadFile {
    const char* Label;
    std::function<void(const fs::path& file)> Make;
    TOutcome Outcome;
    // A value the file holds, when it reads.
    std::optional<std::pair<const char*, std::int32_t>> Value;
};

// The stream is a temporary, so the file is flushed and closed before the caller goes on to open a
// hive on it.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The lambda keeps its own copy of the bytes, because the strings built in the table below are
// gone once it is initialised.
auto Holding(const std::string& bytes) {
    return [bytes](const fs::path& file) { Write(file, bytes); };
}

// Where no value is given, only the notice and the later write are checked, as for the dword of
// nine digits. The binary entry needs the s suffix to keep its NUL bytes, and its literal is split
// after \x7F because the E of ELF would be read as another hex digit. The 10 MB entry begins with
// the good file, so it is moved aside in spite of its readable values.
const TBadFile BadFiles[] = {
    {"idle time -1", Holding(Header + MainSection + "\"FIdleTime\"=dword:ffffffff\r\n"),
     TOutcome::Reads, std::pair{"FIdleTime", -1}},
    {"idle time 100000", Holding(Header + MainSection + "\"FIdleTime\"=dword:000186a0\r\n"),
     TOutcome::Reads, std::pair{"FIdleTime", 100000}},
    {"X at 2^31", Holding(Header + MainSection + "\"X\"=dword:80000000\r\n"), TOutcome::Reads,
     std::pair{"X", INT32_MIN}},
    {"X beyond 32 bits", Holding(Header + MainSection + "\"X\"=dword:100000000\r\n"),
     TOutcome::Reads, std::nullopt},
    {"tray icon 9, gradient 255",
     Holding(Header + MainSection + "\"TrayIcon\"=dword:9\r\n\"Gradient\"=dword:ff\r\n"),
     TOutcome::Reads, std::pair{"Gradient", 255}},
    {"unknown types", Holding(GoodFile + "\"Q\"=hex(b):01\r\n\"Z\"=zword:1\r\n"), TOutcome::Reads,
     std::pair{"X", 16}},
    {"names that are not UTF-8",
     Holding(GoodFile + "\"caf\xE9\"=dword:1\r\n[HKEY_LOCAL_MACHINE\\\xFF]\r\n"), TOutcome::Reads,
     std::pair{"X", 16}},
    {"UTF-16 export", Holding(Utf16Le(GoodFile)), TOutcome::Reads, std::pair{"X", 16}},
    {"binary",
     Holding("\x7F"
             "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0"s),
     TOutcome::MovedAside, std::nullopt},
    {"empty", Holding(""), TOutcome::Reads, std::nullopt},
    {"10 MB", Holding(GoodFile + std::string(10 * 1024 * 1024, ';')), TOutcome::MovedAside,
     std::nullopt},
    {"a folder in the file's place",
     [](const fs::path& file) { fs::create_directories(file / "x"); }, TOutcome::Refused,
     std::nullopt},
};

class BadFile : public ::testing::Test {
protected:
    // mkdtemp writes the folder's final name into the pattern itself, hence the mutable string.
    // The notice outlives a single hive, so one left by an earlier test is taken and dropped here.
    BadFile() {
        std::string pattern = (fs::temp_directory_path() / "korvane-badfile-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        Folder = pattern;
        registry::TakeMovedAsideNotice();
    }
    ~BadFile() override { fs::remove_all(Folder); }

    // The result of opening is not looked at: an empty or moved aside file has no such key, and
    // the callers judge by the values they read.
    registry::TRegistry MainKey(const std::shared_ptr<registry::THive>& hive) {
        registry::TRegistry reg(hive);
        reg.SetRootKey(registry::HKEY_LOCAL_MACHINE);
        reg.OpenKeyReadOnly(unMain::MainKey);
        return reg;
    }

    fs::path Folder;
};

TEST_F(BadFile, ReadsOrIsMovedAsideWithItsNoticeAndTakesAWrite) {
    for (const TBadFile& bad : BadFiles) {
        SCOPED_TRACE(bad.Label);
        const fs::path file = Folder / bad.Label / "registry.reg";
        fs::create_directories(file.parent_path());
        bad.Make(file);
        const auto hive = std::make_shared<registry::THive>(file);
        registry::TRegistry reg = MainKey(hive);
        if (bad.Value) {
            EXPECT_EQ(reg.TryReadInteger(bad.Value->first), bad.Value->second);
        }
        // Taken in every round, so that the notice of one case is not counted for the next.
        const auto notice = registry::TakeMovedAsideNotice();
        EXPECT_EQ(notice.has_value(), bad.Outcome == TOutcome::MovedAside);
        EXPECT_EQ(hive->WriteProblem().has_value(), bad.Outcome == TOutcome::Refused);

        registry::TRegistry writer(hive);
        writer.SetRootKey(registry::HKEY_LOCAL_MACHINE);
        // A Refused case fails to open the key here, yet the write below is still tried, to see
        // the exception it raises.
        const bool opened = writer.OpenKey(unMain::MainKey, true);
        EXPECT_EQ(opened, bad.Outcome != TOutcome::Refused);
        try {
            writer.WriteInteger("Y", 7);
            // A second hive reads the file again, so the 7 must have reached the disk and not just
            // the first hive's memory.
            EXPECT_EQ(MainKey(std::make_shared<registry::THive>(file)).TryReadInteger("Y"), 7);
        } catch (const registry::ERegistryException& error) {
            EXPECT_EQ(bad.Outcome, TOutcome::Refused);
            EXPECT_EQ(error.Message(), "Failed to set data for 'Y'");
        }
    }
}

TEST_F(BadFile, GoodFileCutShortAtEveryByteReadsWhatIsBeforeTheCut) {
    const fs::path file = Folder / "registry.reg";
    // The last round, with cut equal to the size, is the whole file.
    for (std::size_t cut = 0; cut <= GoodFile.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        Write(file, GoodFile.substr(0, cut));
        registry::TRegistry reg = MainKey(std::make_shared<registry::THive>(file));
        // A cut at 35 leaves the first line short and the file is moved aside; at 36 it is
        // accepted. A cut at 0 gives an empty file, which brings no notice.
        const bool headerWhole = cut >= Header.find('\r');
        EXPECT_EQ(registry::TakeMovedAsideNotice().has_value(), cut > 0 && !headerWhole);
        // From this offset on the FIdleTime line is complete with its line end. Shorter cuts may
        // end inside its digits, so its value is not checked for them.
        if (cut >= GoodFile.find("\"FSchemeName\"")) {
            EXPECT_EQ(reg.TryReadInteger("FIdleTime"), 5);
        }
        if (cut == GoodFile.size()) {
            EXPECT_EQ(reg.TryReadInteger("X"), 16);
        }
        // The file may already have been moved aside; remove just returns false then. The loop
        // clears what else the round left, so each cut starts in an empty folder.
        fs::remove(file);
        for (const auto& entry : fs::directory_iterator(Folder))
            fs::remove(entry.path());
    }
}

} // namespace
