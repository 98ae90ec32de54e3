// Lines that do not parse never stop the store: the values around them
// still read, and the lines themselves are kept byte for byte when the
// program rewrites the file.

#include "HiveFixture.h"

namespace registrytest {
namespace {

// Puts malformed lines between two good values and checks that the store reads around them. The
// test runs through a table, and each case gets a hive file of its own made of Before, the case's
// lines and After. Reading After shows that parsing picked up again behind the bad lines, still in
// the main key. A write then makes the store rewrite the file, and the whole text is compared.
const std::string Before = std::string(Header) + MainSection + "\"Before\"=dword:00000001\n";
const std::string After = "\"After\"=\"still here\"\n";

struct TBadInput {
    const char* Label;
    // A std::string, not a char pointer, because two cases hold NUL bytes, which would end a C
    // string early; their literals need the s suffix for the same reason.
    std::string Lines;
    // The value the lines would name, and what the store sees of it.
    std::optional<std::string> Name;
    // rdUnknown stands for a value that is present but not readable, rdNone for one the store does
    // not see.
    TRegDataType Type = TRegDataType::rdNone;
};

using enum TRegDataType;
using namespace std::string_literals;

// Cases that open another section end with MainSection, or After would land in the wrong key. The
// empty name asks for the main key's default value, which the @ line under the other root must not
// supply.
const TBadInput BadInputs[] = {
    {"garbage", "volume = loud\n", {}},
    {"unterminated string", "\"Open\"=\"no closing quote\n", "Open", rdUnknown},
    {"unterminated name", "\"Open=1\n", {}},
    {"name without data", "\"Alone\"\n", "Alone", rdNone},
    {"dword with nine digits", "\"Huge\"=dword:123456789\n", "Huge", rdUnknown},
    {"dword that is not hex", "\"Word\"=dword:12g4\n", "Word", rdUnknown},
    {"empty dword", "\"Nothing\"=dword:\n", "Nothing", rdUnknown},
    {"unknown type tag", "\"Typed\"=qword:1\n", "Typed", rdUnknown},
    {"binary", "\"Bin\"=hex:de,ad,be,ef\n", "Bin", rdUnknown},
    {"multi-string over two lines", "\"Multi\"=hex(7):41,00,00,00,\\\n  00,00\n", "Multi",
     rdUnknown},
    {"qword", "\"Big\"=hex(b):01,00,00,00,00,00,00,00\n", "Big", rdUnknown},
    {"odd UTF-16 byte count", "\"Odd\"=hex(2):41,00,42\n", "Odd", rdUnknown},
    {"lone surrogate", "\"Half\"=hex(2):3d,d8,00,00\n", "Half", rdUnknown},
    {"byte that is not hex", "\"Bad\"=hex(2):41,zz\n", "Bad", rdUnknown},
    {"continuation with nothing after", "\"Dangling\"=hex(2):41,00,\\\n", "Dangling", rdUnknown},
    {"bytes that are not UTF-8", "\"Latin1\"=\"caf\xE9\"\n", "Latin1", rdUnknown},
    {"overlong UTF-8", "\"Overlong\"=\"\xC0\xAF\"\n", "Overlong", rdUnknown},
    {"NUL byte in a string", "\"Nul\"=\"a\0b\"\n"s, "Nul", rdUnknown},
    {"NUL bytes alone", "\0\0\0\n"s, {}},
    {"zero escape", "\"Zero\"=\"a\\0b\"\n", "Zero", rdUnknown},
    {"junk after a string", "\"Tail\"=\"ok\" junk\n", "Tail", rdUnknown},
    {"deleted value", "\"Gone\"=-\n", "Gone", rdNone},
    {"section without closing bracket", "[HKEY_LOCAL_MACHINE\\SOFTWARE\n", {}},
    {"key of another hive", "[HKEY_CLASSES_ROOT\\.kvt]\n@=\"scheme\"\n" + MainSection, "", rdNone},
    {"deleted key", "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\n\"Old\"=dword:1\n" + MainSection, "Old",
     rdNone},
    {"very long line", std::string(100000, '[') + "\n", {}},
    {"carriage returns alone", "\r\r\r\n", {}},
};

TEST_F(HiveTest, BadLinesAreKeptAndTheGoodValuesStillRead) {
    for (const TBadInput& bad : BadInputs) {
        SCOPED_TRACE(bad.Label);
        TScratchHive scratch;
        scratch.Write(Before + bad.Lines + After);

        TRegistry registry = scratch.OpenMainKey();
        EXPECT_EQ(registry.TryReadInteger("Before"), 1);
        EXPECT_EQ(registry.ReadString("After"), "still here");
        if (bad.Name) {
            EXPECT_EQ(registry.GetDataType(*bad.Name), bad.Type);
            // Asking for an unreadable value as an integer gives nullopt and does not throw.
            EXPECT_EQ(registry.TryReadInteger(*bad.Name), std::nullopt);
        }

        registry.WriteString("Added", "yes");
        EXPECT_EQ(scratch.Read(), Before + bad.Lines + After + "\"Added\"=\"yes\"\n");
    }
}

} // namespace
} // namespace registrytest
