// The help command opens the right page in the browser, and the pages the
// programs ask for are shipped beside the built programs.

#include "FakePrograms.h"

#include "platform/shell/HelpViewer.h"
#include "platform/shell/ShellExecute.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace shelltest {
namespace {

using namespace shell;

// Three kinds of check are made here. HelpCommand runs against a made help folder with a recording
// opener on PATH, FileUrl and FindHelpFolder are called directly for the text they return, and the
// help folders of the built programs are read from disk. In the command tests SetUp writes the
// pages and installs the opener, the test calls HelpCommand, and Opened then waits for the record
// the opener leaves. The tests of the built pages use no fake programs, and their folders are
// fixed at compile time.
constexpr int ContextWithoutPage = 999;
constexpr int HELP_QUIT = 2;

class HelpCommandTest : public FakeProgramsTest {
protected:
    // Only the contents page and the page for context 150 are made, so every other context number
    // has no page of its own in this folder.
    void SetUp() override {
        fs::create_directories(Help);
        Fakes.AddFile(Help / HelpContentsPage, "<html></html>", Readable);
        Fakes.AddFile(Help / HelpContextPage(150), "<html></html>", Readable);
        Opener = Fakes.Add(std::string(DesktopOpener));
    }

    // The address the opener was given.
    std::optional<std::string> Opened() const {
        // The opener runs as a separate process, so its record may come some time after
        // HelpCommand has returned. Zero or several arguments count as no address: one split at a
        // blank must not pass by its first piece.
        const std::optional<TRun> run = Fakes.WaitForRun(Opener);
        if (!run || run->Arguments.size() != 1) return std::nullopt;
        return run->Arguments[0];
    }

    // Blanks in the folder, so the address must encode them.
    fs::path Help = Fakes.Folder() / "share dir" / "help";
    // Empty until SetUp adds the opener. It is both the key for WaitForRun and the file a test
    // removes to have no browser.
    fs::path Opener;
};

struct THelpCase {
    const char* Name;
    int Command;
    // The context number for HELP_CONTEXT. The contents case passes 5 here and still expects
    // index.html.
    int Data;
    std::string Page;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base and make its members ambiguous.
class HelpPageTest : public HelpCommandTest, public ::testing::WithParamInterface<THelpCase> {};

TEST_P(HelpPageTest, OpensThePageInTheBrowser) {
    ASSERT_TRUE(HelpCommand(Help.string(), GetParam().Command, GetParam().Data));
    const std::string folder = FileUrl(Help.string());
    EXPECT_EQ(Opened(), folder + "/" + GetParam().Page);
    // The expected address is itself built with FileUrl, so the comparison alone would not notice
    // a blank left as it is. This check pins the encoding.
    EXPECT_NE(folder.find("share%20dir"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpPageTest,
                         ::testing::Values(THelpCase{"Contents", HELP_CONTENTS, 5, "index.html"},
                                           THelpCase{"KnownContext", HELP_CONTEXT, 150,
                                                     "context-150.html"},
                                           THelpCase{"UnknownContextShowsTheContents", HELP_CONTEXT,
                                                     ContextWithoutPage, "index.html"}),
                         TCaseName());

// Each call differs from a working one in a single point, first the command, then the folder. The
// opener is installed, so a wrong start would leave a record.
TEST_F(HelpCommandTest, OpensNothingForAnotherCommandOrAMissingFolder) {
    EXPECT_FALSE(HelpCommand(Help.string(), HELP_QUIT, 0));
    EXPECT_FALSE(HelpCommand((Fakes.Folder() / "no help").string(), HELP_CONTENTS, 0));
    EXPECT_TRUE(Fakes.NothingRan());
}

TEST_F(HelpCommandTest, ReportsAMissingBrowser) {
    // The pages stay in place, so the missing opener is the only reason left for the call to fail.
    fs::remove(Opener);
    EXPECT_FALSE(HelpCommand(Help.string(), HELP_CONTENTS, 0));
}

// Slashes stay as they are, while a blank, percent sign, hash and question mark become %20, %25,
// %23 and %3F; a bare hash or question mark would end the path. Letters outside ASCII are encoded
// byte by byte, so the two bytes C3 A9 give %C3%A9.
TEST(FileUrl, EncodesWhatIsNoPlainPathCharacter) {
    EXPECT_EQ(FileUrl("/usr/share/korvane/help/index.html"),
              "file:///usr/share/korvane/help/index.html");
    EXPECT_EQ(FileUrl("/home/an na/50%#?/h\xC3\xA9lp.html"),
              "file:///home/an%20na/50%25%23%3F/h%C3%A9lp.html");
}

struct TFolderCase {
    const char* Name;
    const char* HelpName;
    Words WithContents; // help folders, relative to the program's folder, holding index.html
    std::string Expected;
};

using FindHelpFolderTest = FakeProgramsCaseTest<TFolderCase>;

TEST_P(FindHelpFolderTest, PrefersTheFolderBesideTheProgram) {
    const fs::path bin = Fakes.Folder() / "prefix" / "bin";
    for (const std::string& folder : GetParam().WithContents) {
        fs::create_directories(bin / folder);
        Fakes.AddFile(bin / folder / HelpContentsPage, "", Readable);
    }
    // The program's folder is passed with a closing slash, and the result must come back without
    // steps: prefix/bin/../share/korvane/help is expected as prefix/share/korvane/help.
    EXPECT_EQ(FindHelpFolder(bin.string() + "/", GetParam().HelpName),
              (bin / GetParam().Expected).lexically_normal().string());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindHelpFolderTest,
    ::testing::Values(
        TFolderCase{"BuildTree", "korvane", {"help", "../share/korvane/help"}, "help"},
        TFolderCase{"Installed", "korvane", {"../share/korvane/help"}, "../share/korvane/help"},
        TFolderCase{"InstalledOfItsOwn",
                    "KorvaneFree",
                    {"../share/korvane/help", "../share/KorvaneFree/help"},
                    "../share/KorvaneFree/help"},
        // Another program's installed help is not this one's.
        TFolderCase{"OnlyAnothersInstalled", "KorvaneFree", {"../share/korvane/help"}, "help"},
        TFolderCase{"NeitherNamesTheFirst", "korvane", {}, "help"}),
    TCaseName());

// The file is read as bytes, with no change of line ends. A file that cannot be opened gives an
// empty string, which then fails the check for a title.
std::string ReadWhole(const fs::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// Each program's pages as it finds them beside itself, copied there by the
// build, and the context numbers it and its dialogs ask for.
struct TShippedHelp {
    const char* Name;
    const char* Folder;
    std::vector<int> AskedContexts;
};

class ShippedHelp : public ::testing::TestWithParam<TShippedHelp> {};

TEST_P(ShippedHelp, HasAPageForEveryContextTheProgramAsksFor) {
    const fs::path shipped = GetParam().Folder;
    EXPECT_TRUE(fs::is_regular_file(shipped / HelpContentsPage));
    for (const int context : GetParam().AskedContexts)
        EXPECT_TRUE(fs::is_regular_file(shipped / HelpContextPage(context))) << context;
}

TEST_P(ShippedHelp, LinksOnlyToPagesThatExist) {
    const fs::path shipped = GetParam().Folder;
    // Group 1 is the file without its fragment: href="a.html#top" gives a.html. A colon cannot
    // match, so addresses with a scheme are passed over, and so are links that are only a
    // fragment.
    const std::regex link(R"re((?:href|src)="([^"#:]+)(#[^"]*)?")re");
    int pages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        if (entry.path().extension() != ".html") continue;
        ++pages;
        const std::string html = ReadWhole(entry.path());
        EXPECT_NE(html.find("<title>"), std::string::npos) << entry.path();
        for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it)
            EXPECT_TRUE(fs::is_regular_file(shipped / (*it)[1].str()))
                << entry.path().filename() << " links to " << (*it)[1];
    }
    // There must be a contents page besides one page for each context, so 12 contexts need at
    // least 13 pages. This also fails for a folder without pages, where the loop would check
    // nothing.
    EXPECT_GT(pages, int(GetParam().AskedContexts.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Editions, ShippedHelp,
    ::testing::Values(TShippedHelp{"Full",
                                   KORVANE_HELP_BUILD_FOLDER,
                                   {5, 90, 100, 110, 150, 160, 170, 180, 190, 200, 210, 220}},
                      TShippedHelp{"Free", KORVANE_FREE_HELP_BUILD_FOLDER, {90, 100, 110}}),
    TCaseName());

} // namespace
} // namespace shelltest
