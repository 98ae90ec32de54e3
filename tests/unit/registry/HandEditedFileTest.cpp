// A file edited by hand keeps its comments, spacing, unknown keys and
// untouched values byte for byte when the program rewrites it; a changed
// value is rewritten in place, a new value goes to the end of its key's
// values, a new key to the end of the file.

#include "HiveFixture.h"

namespace registrytest {
namespace {

const std::string HandEdited = R"(Windows Registry Editor Version 5.00

; Korvane settings, tidied up by hand
[HKEY_LOCAL_MACHINE\SOFTWARE\Orsolind Software\Korvane]
   "X"  =  dword:10   ; left edge of the window
"FSchemeName" = "Ocean"	; the scheme last loaded
"Names"=hex(7):41,00,00,00,\
  ; a comment inside a continued value
    42,00,00,00,00,00
; the end of the main key

[HKEY_CURRENT_USER\Control Panel\Mouse]
"DoubleClickSpeed"="400"
[HKEY_CLASSES_ROOT\.kvt]
@="Korvane colour scheme"
)";

const std::string AfterTheProgramsWrites = R"(Windows Registry Editor Version 5.00

; Korvane settings, tidied up by hand
[HKEY_LOCAL_MACHINE\SOFTWARE\Orsolind Software\Korvane]
   "X"  =  dword:10   ; left edge of the window
"FSchemeName"="Forest"
"Names"=hex(7):41,00,00,00,\
  ; a comment inside a continued value
    42,00,00,00,00,00
"FIdleTime"=dword:00000007
; the end of the main key

[HKEY_CURRENT_USER\Control Panel\Mouse]
"DoubleClickSpeed"="400"
[HKEY_CLASSES_ROOT\.kvt]
@="Korvane colour scheme"

[HKEY_LOCAL_MACHINE\SOFTWARE\Orsolind Software\Korvane\Colors]
"FBkgColor"=dword:00c0c0c0
)";

std::string WithLineEnds(std::string text, std::string_view lineEnd) {
    for (std::size_t at = text.find('\n'); at != std::string::npos;
         at = text.find('\n', at + lineEnd.size()))
        text.replace(at, 1, lineEnd);
    return text;
}

TEST_F(HiveTest, HandEditedFileKeepsItsTextWhenRewritten) {
    for (std::string_view lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd.size() == 1 ? "LF" : "CRLF");
        TScratchHive scratch;
        scratch.Write(WithLineEnds(HandEdited, lineEnd));

        TRegistry registry = scratch.OpenMainKey();
        EXPECT_EQ(registry.ReadInteger("X"), 16);
        EXPECT_EQ(registry.ReadString("FSchemeName"), "Ocean");
        EXPECT_EQ(registry.GetDataType("Names"), TRegDataType::rdUnknown);
        registry.WriteInteger("X", 16); // unchanged: its text stays as written
        registry.WriteString("FSchemeName", "Forest");
        registry.WriteInteger("FIdleTime", 7);
        ASSERT_TRUE(registry.OpenKey("Colors", true));
        registry.WriteInteger("FBkgColor", 0xC0C0C0);

        EXPECT_EQ(scratch.Read(), WithLineEnds(AfterTheProgramsWrites, lineEnd));
    }
}

TEST_F(HiveTest, LastLineWithoutLineEndGetsOneBeforeANewValue) {
    Scratch.Write(std::string(Header) + MainSection + "\"X\"=dword:00000001");
    Scratch.OpenMainKey().WriteInteger("Y", 2);
    EXPECT_EQ(Scratch.Read(),
              std::string(Header) + MainSection + "\"X\"=dword:00000001\n\"Y\"=dword:00000002\n");
}

} // namespace
} // namespace registrytest
