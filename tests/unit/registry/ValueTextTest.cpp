// Values written to the file read back exactly, in the forms the registry
// editor writes: escaped strings, eight-digit dwords, and expandable
// strings as UTF-16LE bytes with their terminating zero.

#include "HiveFixture.h"

#include <sstream>

namespace registrytest {
namespace {

// Writes values through TRegistry and checks them from two sides: what another hive on the same
// file reads back, and the exact characters in the file. The texts here are picked to clash with
// the file's own syntax, such as quotes, backslashes, line ends, comment and section marks. Later
// tests cover line folding, the older REGEDIT4 form and text that must be refused.
const char* const Texts[] = {
    "He said \"hi\"",
    "C:\\Program Files\\Korvane\\",
    "\\\\server\\share\\\"quoted\"\\",
    "Grüße, 音量 ♪",
    "slider 🎚 emoji",
    "two\nlines\r\n",
    "",
    "; not a comment",
    "[HKEY_LOCAL_MACHINE\\not a section]",
};

TEST_F(HiveTest, StringsRoundTripThroughTheFile) {
    for (const char* text : Texts) {
        SCOPED_TRACE(text);
        TRegistry writer = Scratch.OpenMainKey();
        // The text is both name and data, so escaping is tried on both sides of the equals sign.
        // The empty text writes the key's default value.
        writer.WriteString(text, text);
        writer.WriteExpandString("Expandable", text);

        // A fresh hive has to get the values from the file, not from what the writer's hive still
        // holds in memory.
        TRegistry reader = Scratch.OpenMainKey(Scratch.FreshHive());
        EXPECT_EQ(reader.ReadString(text), text);
        EXPECT_EQ(reader.GetDataType("Expandable"), TRegDataType::rdExpandString);
        EXPECT_EQ(reader.ReadString("Expandable"), text);
    }
}

struct TCanonicalLine {
    const char* Label;
    std::function<void(TRegistry&)> Write;
    // Without its line end, which the test adds.
    std::string Line;
};

const TCanonicalLine CanonicalLines[] = {
    {"string with escapes", [](TRegistry& r) { r.WriteString("Path", "C:\\\"K\"\n"); },
     R"("Path"="C:\\\"K\"\n")"},
    {"default value", [](TRegistry& r) { r.WriteString("", "Mixer"); }, R"(@="Mixer")"},
    {"name with a quote", [](TRegistry& r) { r.WriteInteger("a\"b", 1); },
     R"("a\"b"=dword:00000001)"},
    {"integer", [](TRegistry& r) { r.WriteInteger("X", 0xC0C0C0); }, R"("X"=dword:00c0c0c0)"},
    {"negative integer", [](TRegistry& r) { r.WriteInteger("Y", -2); }, R"("Y"=dword:fffffffe)"},
    {"boolean", [](TRegistry& r) { r.WriteBool("FMute", true); }, R"("FMute"=dword:00000001)"},
    {"text up to a zero character",
     [](TRegistry& r) {
         // The length of 5 carries the characters after the zero into the call; a plain literal
         // would already end at "ab" and prove nothing.
         r.WriteString("Nul", {"ab\0cd", 5});
     },
     R"("Nul"="ab")"},
    {"expandable string", [](TRegistry& r) { r.WriteExpandString("Temp", "%TEMP%"); },
     R"("Temp"=hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,00,00)"},
};

TEST_F(HiveTest, ValuesAreWrittenInTheEditorsCanonicalForm) {
    for (const TCanonicalLine& canonical : CanonicalLines) {
        SCOPED_TRACE(canonical.Label);
        // A new folder for each case hides the fixture's own, so the file holds just this one
        // value.
        TScratchHive scratch;
        TRegistry registry = scratch.OpenMainKey();
        canonical.Write(registry);
        EXPECT_EQ(scratch.Read(), std::string(Header) + MainSection + canonical.Line + "\n");
    }
}

TEST_F(HiveTest, LongExpandableStringContinuesOnLinesOfEightyColumns) {
    const std::string text(100, 'k');
    Scratch.OpenMainKey().WriteExpandString("Long", text);

    // Cutting off the header and section line leaves only the value's lines. The 100 letters
    // become 202 bytes with the terminating zero, at three columns each, so they cannot fit on two
    // lines of eighty.
    std::istringstream lines(Scratch.Read().substr(Header.size() + MainSection.size()));
    std::vector<std::string> valueLines;
    for (std::string line; std::getline(lines, line);)
        valueLines.push_back(line);
    ASSERT_GT(valueLines.size(), 2u);
    EXPECT_TRUE(valueLines.front().starts_with("\"Long\"=hex(2):6b,00,"));
    for (std::size_t at = 0; at < valueLines.size(); ++at) {
        SCOPED_TRACE(valueLines[at]);
        EXPECT_LE(valueLines[at].size(), 80u);
        // Every line but the last ends in a comma and a backslash, and every line but the first is
        // indented by two blanks.
        EXPECT_EQ(valueLines[at].ends_with(",\\"), at + 1 < valueLines.size());
        EXPECT_EQ(valueLines[at].starts_with("  "), at > 0);
    }
    EXPECT_EQ(Scratch.OpenMainKey(Scratch.FreshHive()).ReadString("Long"), text);
}

TEST_F(HiveTest, Regedit4FileKeepsExpandableStringsAsBytes) {
    const std::string regedit4 = "REGEDIT4\n\n" + MainSection;
    // Under this header a character takes one byte: %HOME% is 25,48,4f,4d,45,25 and a single 00,
    // with no zero after each letter. The rewrite below must keep both the header and this form.
    Scratch.Write(regedit4 + "\"Old\"=hex(2):25,48,4f,4d,45,25,00\n");
    TRegistry registry = Scratch.OpenMainKey();
    EXPECT_EQ(registry.ReadString("Old"), "%HOME%");
    registry.WriteExpandString("Old", "%TEMP%");
    EXPECT_EQ(Scratch.Read(), regedit4 + "\"Old\"=hex(2):25,54,45,4d,50,25,00\n");
}

TEST_F(HiveTest, TextThatIsNotUtf8IsNotWritten) {
    TRegistry registry = Scratch.OpenMainKey();
    // The byte E9 opens a longer UTF-8 sequence that never follows, so the text is not valid
    // UTF-8.
    EXPECT_EQ(ErrorOf([&] { registry.WriteString("Latin1", "caf\xE9"); }),
              "Failed to set data for 'Latin1'");
    // Opening the key had already created its section; the refused write adds nothing to it.
    EXPECT_EQ(Scratch.Read(), std::string(Header) + MainSection);
}

} // namespace
} // namespace registrytest
