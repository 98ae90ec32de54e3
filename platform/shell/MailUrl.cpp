/*
 * Builds mail addresses and shortens web addresses for reading. MailtoUrl has PercentEncode escape
 * each part before joining them, so the "?" and "=" it adds are the only bare ones;
 * AddressForDisplay works on its own and only trims, without decoding.
 */
#include "platform/shell/MailUrl.h"

#include <array>

namespace shell {
namespace {

constexpr std::string_view Unreserved = "-._~";
// What an address keeps as it is: the at sign, and the plus of "name+tag".
constexpr std::string_view AddressKeeps = "@+";
constexpr std::array<char, 16> HexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
constexpr unsigned NibbleBits = 4;
constexpr unsigned NibbleMask = 0xF;

bool IsAlphaNumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

// Text that is already encoded is encoded again: "%20" becomes "%2520".
std::string PercentEncode(std::string_view text, std::string_view keep) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsAlphaNumeric(c) || Unreserved.find(c) != std::string_view::npos ||
            keep.find(c) != std::string_view::npos) {
            out += c;
            continue;
        }
        // A plain char may be negative, and its shifted value would then index outside the digit
        // table.
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += HexDigits[byte >> NibbleBits];
        out += HexDigits[byte & NibbleMask];
    }
    return out;
}

std::string AddressForDisplay(std::string_view url) {
    for (const std::string_view scheme : {"https://", "http://"})
        if (url.starts_with(scheme)) url.remove_prefix(scheme.size());
    if (url.ends_with('/')) url.remove_suffix(1);
    return std::string(url);
}

std::string MailtoUrl(std::string_view address, std::string_view key, std::string_view value) {
    // An ampersand in the value becomes %26 and so cannot begin another field.
    return "mailto:" + PercentEncode(address, AddressKeeps) + "?" + PercentEncode(key) + "=" +
           PercentEncode(value);
}

} // namespace shell
