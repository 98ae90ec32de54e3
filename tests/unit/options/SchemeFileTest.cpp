// Colour-scheme files: what a save writes, what a load takes from files of
// every size and content, and how file failures end.

#include "options/SchemeFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace options;
using window::TScheme;
using TBytes = std::vector<std::uint8_t>;

// A folder of its own for each test, removed with everything in it when the object goes. Tests can
// therefore reuse the same file names without meeting each other's files.
class TTemporaryFolder {
public:
    TTemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "korvane-schemes-XXXXXX").string();
        // mkdtemp creates the folder and overwrites the six X's in place, so it needs the string's
        // own writable buffer; afterwards pattern is the real path.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        FPath = pattern;
    }
    ~TTemporaryFolder() {
        std::error_code ignored;
        // The overload with an error code does not throw for file system errors, which would
        // otherwise end the program from inside a destructor.
        fs::remove_all(FPath, ignored);
    }
    const fs::path& Path() const { return FPath; }

private:
    fs::path FPath;
};

// Stream buffer iterators take the bytes as they are, without skipping white space. A file that
// cannot be opened yields an empty vector, so callers check the size before indexing.
TBytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const TBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Stores the lowest byte first on any host: 4 becomes 04 00 00 00. The vector is not enlarged, so
// at + 4 must not go beyond its size.
void PutUint32(TBytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A scheme with every field away from its default.
TScheme Custom() {
    TScheme scheme;
    scheme.Name = "Night";
    // The 24 bytes of the eight colours are all different, so a value read from the wrong place or
    // with its bytes in the wrong order cannot compare equal by chance.
    scheme.Colours = {2,        0x010203, 0x040506, 0x070809, 0x0A0B0C,
                      0x0D0E0F, 0x101112, 0x131415, 0x161718};
    scheme.TrayIconOriginal = 3;
    scheme.TrayIconMuted = 2;
    return scheme;
}

// What the dialog shows before a load: neither default nor Custom().
TScheme Before() {
    // The icons are 1 and 1 here against 3 and 2 in Custom(), and name, gradient and background
    // differ too. A comparison after a load thus tells which fields came from the file and which
    // were left alone.
    TScheme scheme;
    scheme.Name = "Before";
    scheme.Colours.FGradientType = 0;
    scheme.Colours.FBkgColor = 0xABCDEF;
    scheme.TrayIconOriginal = 1;
    scheme.TrayIconMuted = 1;
    return scheme;
}

// Gives each test a fresh folder, with File() naming paths inside it without creating anything.
class SchemeFileTest : public ::testing::Test {
protected:
    fs::path File(const std::string& name = "scheme.kvt") const { return Folder.Path() / name; }
    // Saves over the default file and returns its raw bytes. EXPECT_TRUE is used because the fatal
    // ASSERT form returns without a value, which a function returning bytes cannot do.
    TBytes Saved(const TScheme& scheme) {
        const TSchemeSaveResult result = SaveSchemeFile(File().string(), scheme);
        EXPECT_TRUE(result.Written) << result.Error;
        return ReadAll(File());
    }
    TTemporaryFolder Folder;
};

// StoredLength counts the bytes of the name in the file, not those of the UTF-8 string passed in,
// and Replaced counts the characters that had to become a question mark.
struct TSaveCase {
    const char* Name;
    std::string SchemeName;
    std::string LoadedName;
    std::size_t StoredLength;
    int Replaced;
};

class SchemeSaveTest : public SchemeFileTest, public ::testing::WithParamInterface<TSaveCase> {};

TEST_P(SchemeSaveTest, WritesOneVersion1RecordThatLoadsBack) {
    TScheme scheme = Custom();
    scheme.Name = GetParam().SchemeName;
    const TSchemeSaveResult saved = SaveSchemeFile(File().string(), scheme);
    ASSERT_TRUE(saved.Written) << saved.Error;
    EXPECT_EQ(saved.Replaced, GetParam().Replaced);
    // A warning goes with replaced characters only. The name cut from 300 to 255 characters has
    // Replaced 0 and so must be saved without one.
    EXPECT_EQ(saved.Warning.empty(), GetParam().Replaced == 0) << saved.Warning;

    const TBytes bytes = ReadAll(File());
    ASSERT_EQ(bytes.size(), 340u);
    // Byte 0 is the version and byte 1 the length of the name, whose text starts at byte 2.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], GetParam().StoredLength);

    TScheme loaded = Before();
    const TSchemeLoadResult result = LoadSchemeFile(File().string(), loaded);
    EXPECT_TRUE(result.Ok()) << result.Error;
    EXPECT_EQ(result.Layout, TSchemeLayout::slVersion1);
    // Taken names the last field reached. The muted icon comes last, so this value means that the
    // whole scheme was taken.
    EXPECT_EQ(result.Taken, TSchemeField::sfTrayIconMuted);
    TScheme expected = scheme;
    expected.Name = GetParam().LoadedName;
    EXPECT_EQ(loaded, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SchemeSaveTest,
    ::testing::Values(
        TSaveCase{"Plain", "Night", "Night", 5, 0}, TSaveCase{"Empty", "", "", 0, 0},
        TSaveCase{"LongCutTo255", std::string(300, 'x'), std::string(255, 'x'), 255, 0},
        TSaveCase{"AccentAndEuroRoundTrip", "Caf\u00e9 \u20ac", "Caf\u00e9 \u20ac", 6, 0},
        TSaveCase{"TradeMarkRoundTrips", "K\u2122", "K\u2122", 2, 0},
        TSaveCase{"OutsideCodePageReplaced", "A\u0394B\U0001F600", "A?B?", 4, 2},
        TSaveCase{"BrokenUtf8Replaced",
                  "a\xff"
                  "b",
                  "a?b", 3, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// A valid version-1 file with Custom() in it, from the codec.
TBytes Version1File() {
    // The record starts zeroed and is encoded directly. SaveSchemeFile is avoided because it can
    // carry over bytes from an earlier load, and the cases need the same file every time.
    TSchemeRecord record{};
    EncodeScheme(Custom(), record);
    return TBytes(record.begin(), record.end());
}

// The earlier layout has no version byte: the name's length is at 0 and its text starts at 1. Nine
// 4-byte colours follow from 256, ending at 256 + 36 = 292. Slot 0 holds 0x100 and slot 8 holds
// 0x900, so each value tells its slot.
TBytes LegacyFile() {
    TBytes bytes(292, 0);
    bytes[0] = 3;
    bytes[1] = 'O', bytes[2] = 'l', bytes[3] = 'd';
    for (std::uint32_t slot = 0; slot < 9; ++slot)
        PutUint32(bytes, 256 + 4 * slot, 0x100 * (slot + 1));
    return bytes;
}

// File and Expected are functions, so the bytes and the scheme are built when the case runs. Taken
// is the last field a load reaches, also when it then stops with an error.
struct TLoadCase {
    const char* Name;
    std::function<TBytes()> File;
    TSchemeField Taken;
    std::string Error; // a part of the message; empty for none
    std::function<TScheme()> Expected;
};

class SchemeLoadTest : public SchemeFileTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(SchemeLoadTest, TakesTheFieldsTheFileHolds) {
    WriteAll(File(), GetParam().File());
    // Starts from Before() so that a field the load did not take is visible in the final
    // comparison, instead of passing for a default.
    TScheme scheme = Before();
    const TSchemeLoadResult result = LoadSchemeFile(File().string(), scheme);
    EXPECT_EQ(result.Taken, GetParam().Taken);
    if (GetParam().Error.empty())
        EXPECT_TRUE(result.Ok()) << result.Error;
    else
        EXPECT_NE(result.Error.find(GetParam().Error), std::string::npos) << result.Error;
    EXPECT_EQ(scheme, GetParam().Expected());
}

// Yields the valid file with one alteration, so a case differs from a good load only in what it
// names.
TBytes Changed(std::function<void(TBytes&)> change) {
    TBytes bytes = Version1File();
    change(bytes);
    return bytes;
}

TScheme CustomWith(std::function<void(TScheme&)> change) {
    TScheme scheme = Custom();
    change(scheme);
    return scheme;
}

// Name and colours from the file; gradient and icons as they were.
TScheme LegacyOverBefore() {
    // The file's slot 1, holding 0x200, shows up in no field: slot 0 goes to the background and
    // slot 2, 0x300, to the presets colour.
    TScheme scheme = Before();
    scheme.Name = "Old";
    scheme.Colours.FBkgColor = 0x100;
    scheme.Colours.FPresetsColor = 0x300;
    scheme.Colours.FSliderColor = 0x400;
    scheme.Colours.FHighColor = 0x500;
    scheme.Colours.FMidColor = 0x600;
    scheme.Colours.FLowColor = 0x700;
    scheme.Colours.FIndicatorBkgColor = 0x800;
    scheme.Colours.FIndicatorFrgColor = 0x900;
    return scheme;
}

// Fields are taken in file order: name and colours, gradient at 296, normal icon at 300, muted
// icon at 304. A bad value ends the load there, and what was taken before it stays. Unlike the
// icons, an unknown gradient is no error: 9 becomes 1 and the load goes on. For the icons 3 is
// accepted, while 4 and 0xFFFFFFFF, which is -1 as a signed number, are refused.
INSTANTIATE_TEST_SUITE_P(
    Files, SchemeLoadTest,
    ::testing::Values(
        TLoadCase{"EarlierLayoutKeepsGradientAndIcons", LegacyFile, TSchemeField::sfColours, "",
                  LegacyOverBefore},
        TLoadCase{"LongerFileReadsItsFirst340Bytes",
                  [] { return Changed([](TBytes& b) { b.resize(400, 0xEE); }); },
                  TSchemeField::sfTrayIconMuted, "", Custom},
        TLoadCase{"VersionByteIsNotExamined", [] { return Changed([](TBytes& b) { b[0] = 7; }); },
                  TSchemeField::sfTrayIconMuted, "", Custom},
        TLoadCase{"UnknownGradientIsRadial", [] { return Changed([](TBytes& b) { b[296] = 9; }); },
                  TSchemeField::sfTrayIconMuted, "",
                  [] { return CustomWith([](TScheme& s) { s.Colours.FGradientType = 1; }); }},
        TLoadCase{"LinearGradientStays", [] { return Changed([](TBytes& b) { b[296] = 0; }); },
                  TSchemeField::sfTrayIconMuted, "",
                  [] { return CustomWith([](TScheme& s) { s.Colours.FGradientType = 0; }); }},
        TLoadCase{"NormalIconFourStopsAfterTheGradient",
                  [] { return Changed([](TBytes& b) { PutUint32(b, 300, 4); }); },
                  TSchemeField::sfGradientType, "Grid index out of range",
                  [] {
                      // Name, colours and gradient have already come from the file and are not
                      // rolled back. Both icons keep their earlier 1, including the muted one,
                      // whose value in the file is valid but is never reached.
                      return CustomWith([](TScheme& s) {
                          s.TrayIconOriginal = Before().TrayIconOriginal;
                          s.TrayIconMuted = Before().TrayIconMuted;
                      });
                  }},
        TLoadCase{"NormalIconMinusOneStopsAfterTheGradient",
                  [] { return Changed([](TBytes& b) { PutUint32(b, 300, 0xFFFFFFFF); }); },
                  TSchemeField::sfGradientType, "Grid index out of range",
                  [] {
                      return CustomWith([](TScheme& s) {
                          s.TrayIconOriginal = Before().TrayIconOriginal;
                          s.TrayIconMuted = Before().TrayIconMuted;
                      });
                  }},
        TLoadCase{"MutedIconFourKeepsTheNormalIcon",
                  [] { return Changed([](TBytes& b) { PutUint32(b, 304, 4); }); },
                  TSchemeField::sfTrayIconOriginal, "Grid index out of range",
                  [] {
                      // The normal icon was read before the error and is now 3; only the muted one
                      // keeps its earlier value.
                      return CustomWith(
                          [](TScheme& s) { s.TrayIconMuted = Before().TrayIconMuted; });
                  }},
        TLoadCase{"ShortFileChangesNothing",
                  [] { return Changed([](TBytes& b) { b.resize(100); }); }, TSchemeField::sfNothing,
                  "is 100 bytes long", Before},
        TLoadCase{"EmptyFileChangesNothing", [] { return TBytes{}; }, TSchemeField::sfNothing,
                  "is 0 bytes long", Before}),
    [](const auto& info) { return std::string(info.param.Name); });

// Runs through every length from 0 to 400. Only two outcomes leave a usable scheme: exactly 292
// bytes, and 340 or more. The bytes after 340 are filler and must not change the result.
TEST_F(SchemeFileTest, EveryPrefixOfAValidFileHasADefinedResult) {
    TBytes whole = Version1File();
    whole.resize(400, 0x5A);
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        WriteAll(File(), TBytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        TScheme scheme = Before();
        const TSchemeLoadResult result = LoadSchemeFile(File().string(), scheme);
        SCOPED_TRACE(length);
        // The length alone selects the earlier layout. These bytes are the start of a version-1
        // file, so the fields read from them carry no meaning, and only the layout and the success
        // are checked.
        if (length == 292) {
            EXPECT_EQ(result.Layout, TSchemeLayout::slLegacy);
            EXPECT_TRUE(result.Ok());
        } else if (length < 340) {
            EXPECT_EQ(result.Layout, TSchemeLayout::slNone);
            EXPECT_NE(result.Error.find(File().string()), std::string::npos) << result.Error;
            // A refused file must leave all fields as they were, even at 339 bytes, where every
            // field's bytes are present.
            EXPECT_EQ(scheme, Before());
        } else {
            EXPECT_TRUE(result.Ok()) << result.Error;
            EXPECT_EQ(scheme, Custom());
        }
    }
}

// A folder's path exists but is no file, so it serves as a failure for both loading and saving.
// The quoted path is looked for because the message should name the file concerned.
TEST_F(SchemeFileTest, FileFailuresNameTheFileAndChangeNothing) {
    const std::string missing = File("missing.kvt").string();
    const std::string folder = Folder.Path().string();
    for (const std::string& path : {missing, folder}) {
        SCOPED_TRACE(path);
        TScheme scheme = Before();
        const TSchemeLoadResult result = LoadSchemeFile(path, scheme);
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.Error.find("'" + path + "'"), std::string::npos) << result.Error;
        EXPECT_EQ(scheme, Before());
    }
    // Saving does not create missing parent folders; the write is reported as failed instead.
    const std::string noFolder = (Folder.Path() / "none" / "scheme.kvt").string();
    for (const std::string& path : {noFolder, folder}) {
        SCOPED_TRACE(path);
        const TSchemeSaveResult result = SaveSchemeFile(path, Custom());
        EXPECT_FALSE(result.Written);
        EXPECT_NE(result.Error.find("'" + path + "'"), std::string::npos) << result.Error;
    }
}

TEST_F(SchemeFileTest, BytesWithoutAFieldKeepWhatTheLastLoadLeft) {
    TBytes file = Version1File();
    // These bytes lie outside the fields: 257 just past the longest name, 297 between the gradient
    // byte and the icon at 300, 308 and 339 after the muted icon.
    for (std::size_t at : {257u, 264u, 297u, 308u, 339u})
        file[at] = 0xAB;
    // The name's text starts at byte 2 and "Night" fills 5 bytes, so this one lies inside the
    // name's space but after its end.
    file[2 + 200] = 'z'; // beyond the name's length
    WriteAll(File("in.kvt"), file);
    TScheme scheme;
    ASSERT_TRUE(LoadSchemeFile(File("in.kvt").string(), scheme).Ok());

    // Another scheme is saved to another file, yet the marked bytes come back, so they are kept in
    // the process between a load and the next save. The load must therefore come first, and any
    // load in between would replace them.
    const TBytes saved = Saved(Before());
    for (std::size_t at : {257u, 264u, 297u, 308u, 339u})
        EXPECT_EQ(saved[at], 0xAB) << at;
    EXPECT_EQ(saved[2 + 200], 'z');
    EXPECT_EQ(saved[1], Before().Name.size());
}

} // namespace
