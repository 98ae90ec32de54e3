// The reading rules every reader of the settings relies on: what each read
// answers for each stored form of a value.

#include "HiveFixture.h"

namespace registrytest {
namespace {

// Runs the read methods of TRegistry over one file that holds a value in each stored form, and
// compares the answers with a table. The same text serves the tests for writing a boolean back and
// for reading with no key open. The Try reads answer an empty optional where there is nothing
// fitting to give, while the plain reads either return a value or raise an error whose text is
// checked too.
const std::string StoredValues = std::string(Header) + MainSection +
                                 "\"StoredAsTwo\"=dword:00000002\n"
                                 "\"Zero\"=dword:00000000\n"
                                 "\"Negative\"=dword:ffffffff\n"
                                 "\"Empty\"=\"\"\n"
                                 "\"Expandable\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00\n"
                                 "\"IntegerAsString\"=\"5\"\n"
                                 "\"StringAsDword\"=dword:00000005\n"
                                 "\"Binary\"=hex:01,02\n";

// One row gives the outcome of every read of one name. Where Integer is empty, IntegerError must
// hold a text, because ReadInteger then has nothing to return; String and StringError pair up in
// the same way.
struct TReadCase {
    const char* Name;
    TRegDataType Type;
    std::optional<std::int32_t> Integer; // TryReadInteger, also what ReadInteger returns
    std::optional<bool> Bool;
    std::optional<std::string> String;       // TryReadString, also what ReadString returns
    std::optional<std::string> IntegerError; // what ReadInteger and ReadBool raise
    std::optional<std::string> StringError;  // what ReadString raises
};

using enum TRegDataType;
// Left empty on purpose: in an error column it means that the read returns without raising.
const std::optional<std::string> Reads;

// A missing value is not the same to both kinds of read: as a string it is empty text, as a number
// or boolean it raises. Numbers are signed, so dword:ffffffff reads as -1, and any number but zero
// in the table is true.
const TReadCase ReadCases[] = {
    {"Missing", rdNone, {}, {}, "", "Failed to get data for 'Missing'", Reads},
    {"StoredAsTwo", rdInteger, 2, true, {}, Reads, "Invalid data type for 'StoredAsTwo'"},
    {"Zero", rdInteger, 0, false, {}, Reads, "Invalid data type for 'Zero'"},
    {"Negative", rdInteger, -1, true, {}, Reads, "Invalid data type for 'Negative'"},
    {"Empty", rdString, {}, {}, "", "Invalid data type for 'Empty'", Reads},
    {"Expandable", rdExpandString, {}, {}, "%HOME%", "Invalid data type for 'Expandable'", Reads},
    {"IntegerAsString", rdString, {}, {}, "5", "Invalid data type for 'IntegerAsString'", Reads},
    {"StringAsDword", rdInteger, 5, true, {}, Reads, "Invalid data type for 'StringAsDword'"},
    {"Binary",
     rdUnknown,
     {},
     {},
     {},
     "Invalid data type for 'Binary'",
     "Invalid data type for 'Binary'"},
};

TEST_F(HiveTest, EachReadFollowsTheStoredType) {
    Scratch.Write(StoredValues);
    TRegistry registry = Scratch.OpenMainKey();
    for (const TReadCase& read : ReadCases) {
        SCOPED_TRACE(read.Name);
        EXPECT_EQ(registry.GetDataType(read.Name), read.Type);
        EXPECT_EQ(registry.ValueExists(read.Name), read.Type != rdNone);
        EXPECT_EQ(registry.TryReadInteger(read.Name), read.Integer);
        EXPECT_EQ(registry.TryReadBool(read.Name), read.Bool);
        EXPECT_EQ(registry.TryReadString(read.Name), read.String);
        // The inner check runs only if the read returns; if it raises, ErrorOf hands back the
        // message. A read that returns where the row has no value fails the inner check, since a
        // number never equals an empty optional.
        EXPECT_EQ(ErrorOf([&] { EXPECT_EQ(registry.ReadInteger(read.Name), read.Integer); }),
                  read.IntegerError);
        EXPECT_EQ(ErrorOf([&] { EXPECT_EQ(registry.ReadBool(read.Name), read.Bool); }),
                  read.IntegerError);
        EXPECT_EQ(ErrorOf([&] { EXPECT_EQ(registry.ReadString(read.Name), read.String); }),
                  read.StringError);
    }
}

TEST_F(HiveTest, BooleanStoredAsTwoIsWrittenBackAsOne) {
    Scratch.Write(StoredValues);
    TRegistry registry = Scratch.OpenMainKey();
    // The stored 2 reads as true, and true is written as 1, so the original number is not kept.
    registry.WriteBool("StoredAsTwo", registry.ReadBool("StoredAsTwo"));

    std::string expected = StoredValues;
    // The first match is the StoredAsTwo line, and 14 is the length of "dword:00000002". All other
    // lines must come through the rewrite unchanged.
    expected.replace(expected.find("dword:00000002"), 14, "dword:00000001");
    EXPECT_EQ(Scratch.Read(), expected);
}

TEST_F(HiveTest, NothingIsReadWithoutAnOpenKey) {
    Scratch.Write(StoredValues);
    TRegistry registry(Scratch.Hive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // The file does hold this value, but with only the root chosen it is answered like a missing
    // one: no type, and an error for the integer read below.
    EXPECT_EQ(registry.GetDataType("StoredAsTwo"), rdNone);
    EXPECT_EQ(registry.ReadString("Empty"), "");
    EXPECT_EQ(ErrorOf([&] { registry.ReadInteger("StoredAsTwo"); }),
              "Failed to get data for 'StoredAsTwo'");
}

} // namespace
} // namespace registrytest
