// The record layouts to and from the scheme value.

#include "options/Cp1252.h"
#include "options/SchemeFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace options {
namespace {

// Translates between a window::TScheme and the bytes of a scheme file, without touching files
// itself. Loading picks the layout by size alone, then fills the scheme field by field and reports
// the last field taken, so a late failure leaves the earlier fields changed. Saving fills only the
// known fields of a record the caller owns, and its other bytes keep their content. Both
// directions share one colour table, which keeps slots and scheme members in step.
constexpr int ByteBits = 8;
constexpr std::uint8_t GradientLinear = 0;
constexpr std::uint8_t GradientRadial = 1;
constexpr std::uint8_t GradientCorner = 2;
constexpr std::int32_t IconCount = 4;

using TColourField = gfx::TColor window::TColourScheme::*;

// Pairs a scheme member with its slot in the file, where the order differs from the table's; slot
// 1 has no entry, so it is neither read nor written.
struct TColourPlace {
    TColourField Field;
    std::size_t Slot;
};

// In the order a load puts them into the dialog.
constexpr std::array<TColourPlace, 8> ColourPlaces = {{
    {&window::TColourScheme::FBkgColor, BkgSlot},
    {&window::TColourScheme::FPresetsColor, PresetsSlot},
    {&window::TColourScheme::FSliderColor, SliderSlot},
    {&window::TColourScheme::FHighColor, HighSlot},
    {&window::TColourScheme::FMidColor, MidSlot},
    {&window::TColourScheme::FLowColor, LowSlot},
    {&window::TColourScheme::FIndicatorBkgColor, IndicatorBkgSlot},
    {&window::TColourScheme::FIndicatorFrgColor, IndicatorFrgSlot},
}};

// Assembles the value lowest byte first, whatever the machine's own byte order: 12 34 56 00 gives
// 0x00563412. The caller guarantees four bytes from `at`.
std::uint32_t ReadUint32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < sizeof value; ++i)
        value |= std::uint32_t{bytes[at + i]} << (ByteBits * i);
    return value;
}

void WriteUint32(TSchemeRecord& record, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < sizeof value; ++i)
        record[at + i] = static_cast<std::uint8_t>(value >> (ByteBits * i));
}

// The length byte cannot exceed 255, the room both layouts reserve, so the name stays inside the
// record without a check.
std::string ReadName(std::span<const std::uint8_t> bytes, std::size_t lengthAt,
                     std::size_t nameAt) {
    const std::size_t length = bytes[lengthAt]; // at most NameCapacity by its type
    const std::string raw(reinterpret_cast<const char*>(bytes.data() + nameAt), length);
    return Utf8FromCp1252(raw);
}

// Only the start differs between layouts: slot 2 lies at 0x104 + 2 * 4 = 0x10C in version 1 and at
// 0x108 in the earlier one.
void ReadColours(std::span<const std::uint8_t> bytes, std::size_t coloursAt,
                 window::TColourScheme& colours) {
    for (const TColourPlace& place : ColourPlaces)
        colours.*place.Field = ReadUint32(bytes, coloursAt + place.Slot * ColourSize);
}

// An unknown gradient byte becomes radial instead of failing the load.
std::uint8_t GradientOf(std::uint8_t stored) {
    return stored == GradientLinear || stored == GradientCorner ? stored : GradientRadial;
}

bool IsIcon(std::int32_t index) {
    return index >= 0 && index < IconCount;
}

std::string SizeError(std::size_t size) {
    return "the file is " + std::to_string(size) + " bytes long; a color scheme file has " +
           std::to_string(v1::Size) + " bytes (" + std::to_string(legacy::Size) +
           " in the earlier layout)";
}

// This layout ends after the colours, so the scheme keeps its gradient and icons.
TSchemeLoadResult DecodeLegacy(std::span<const std::uint8_t> bytes, window::TScheme& scheme) {
    scheme.Name = ReadName(bytes, legacy::NameLength, legacy::Name);
    ReadColours(bytes, legacy::Colours, scheme.Colours);
    return {TSchemeLayout::slLegacy, TSchemeField::sfColours, {}};
}

TSchemeLoadResult DecodeVersion1(const TSchemeRecord& record, window::TScheme& scheme) {
    const std::span<const std::uint8_t> bytes(record);
    TSchemeLoadResult result{TSchemeLayout::slVersion1, TSchemeField::sfNothing, {}};
    scheme.Name = ReadName(bytes, v1::NameLength, v1::Name);
    ReadColours(bytes, v1::Colours, scheme.Colours);
    scheme.Colours.FGradientType = GradientOf(record[v1::GradientType]);
    result.Taken = TSchemeField::sfGradientType;
    const struct {
        std::size_t At;
        std::int32_t window::TScheme::*Field;
        TSchemeField Name;
    } icons[] = {
        {v1::TrayIconOriginal, &window::TScheme::TrayIconOriginal,
         TSchemeField::sfTrayIconOriginal},
        {v1::TrayIconMuted, &window::TScheme::TrayIconMuted, TSchemeField::sfTrayIconMuted}};
    for (const auto& icon : icons) {
        // The signed view turns FF FF FF FF into -1, which IsIcon rejects like 4 or more.
        const auto index = static_cast<std::int32_t>(ReadUint32(bytes, icon.At));
        if (!IsIcon(index)) {
            // Name, colours, gradient and any earlier icon stay applied; Taken tells how far the
            // load came.
            result.Error = GridIndexError;
            return result;
        }
        scheme.*icon.Field = index;
        result.Taken = icon.Name;
    }
    return result;
}

} // namespace

// Returns how many name characters were replaced.
int EncodeScheme(const window::TScheme& scheme, TSchemeRecord& record) {
    const TCp1252Text name = Cp1252FromUtf8(scheme.Name, NameCapacity);
    const std::size_t length = name.Bytes.size();
    record[v1::Version] = v1::WrittenVersion;
    record[v1::NameLength] = static_cast<std::uint8_t>(length);
    // Bytes beyond a shorter name keep what the record held before; the length byte marks where
    // the name ends.
    std::copy_n(name.Bytes.begin(), length, record.begin() + v1::Name);
    for (const TColourPlace& place : ColourPlaces)
        WriteUint32(record, v1::Colours + place.Slot * ColourSize, scheme.Colours.*place.Field);
    record[v1::GradientType] = scheme.Colours.FGradientType;
    WriteUint32(record, v1::TrayIconOriginal, static_cast<std::uint32_t>(scheme.TrayIconOriginal));
    WriteUint32(record, v1::TrayIconMuted, static_cast<std::uint32_t>(scheme.TrayIconMuted));
    return name.Replaced;
}

TSchemeLoadResult DecodeScheme(std::span<const std::uint8_t> bytes, TSchemeRecord& record,
                               window::TScheme& scheme) {
    // Must precede the minimum-size test, which would refuse 292 bytes as too short.
    if (bytes.size() == legacy::Size) return DecodeLegacy(bytes, scheme);
    if (bytes.size() < v1::Size)
        return {TSchemeLayout::slNone, TSchemeField::sfNothing, SizeError(bytes.size())};
    // Copied only once the size is accepted, so a refused file leaves the record alone; bytes past
    // 340 are ignored.
    std::copy_n(bytes.begin(), v1::Size, record.begin());
    return DecodeVersion1(record, scheme);
}

} // namespace options
