#pragma once
// Reading and writing colour-scheme files ("*.kvt"). The codec works on byte
// spans; the file functions add the one record buffer that lives as long as
// the program (bytes without a field keep what the last load or save left in
// it) and the file's own failures.

#include "options/SchemeRecord.h"
#include "window/Scheme.h"

#include <cstdint>
#include <span>
#include <string>

namespace options {

// The fields of a record in the order a load takes them.
enum class TSchemeField {
    sfNothing,
    sfName,
    sfColours,
    sfGradientType,
    sfTrayIconOriginal,
    sfTrayIconMuted
};

enum class TSchemeLayout { slNone, slVersion1, slLegacy };

inline constexpr char GridIndexError[] = "Grid index out of range";

struct TSchemeLoadResult {
    TSchemeLayout Layout = TSchemeLayout::slNone; // the record that was read
    TSchemeField Taken = TSchemeField::sfNothing; // the last field put into the scheme
    std::string Error;                            // empty when the whole record was taken

    bool Ok() const { return Error.empty(); }
};

struct TSchemeSaveResult {
    bool Written = false;
    // Name characters that the file's code page cannot hold, saved as '?'.
    int Replaced = 0;
    std::string Error;   // why the file was not (fully) written
    std::string Warning; // the replaced characters, for the user
};

// The program's one version-1 buffer.
TSchemeRecord& SchemeRecordBuffer();

// Fills the fields of `record` from `scheme`, leaving every other byte; the
// name is cut to 255 bytes. The count of replaced name characters.
int EncodeScheme(const window::TScheme& scheme, TSchemeRecord& record);

// Reads `bytes` as a whole file: exactly 292 bytes are the earlier layout
// (gradient and icons stay), 340 or more the version-1 record (the first 340
// are copied into `record`). Any other size changes nothing. Fields go into
// `scheme` in order; an icon outside 0..3 stops there with GridIndexError.
TSchemeLoadResult DecodeScheme(std::span<const std::uint8_t> bytes, TSchemeRecord& record,
                               window::TScheme& scheme);

// Writes the buffer, filled from `scheme`, as the whole file.
TSchemeSaveResult SaveSchemeFile(const std::string& path, const window::TScheme& scheme);

// A file that cannot be read, a folder, or a file of a size no layout has:
// nothing changes, and the error names the file and what is wrong.
TSchemeLoadResult LoadSchemeFile(const std::string& path, window::TScheme& scheme);

} // namespace options
