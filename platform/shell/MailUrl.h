#pragma once
// Addresses for the desktop's opener and for reading: "mailto:" addresses
// that open a new mail, with each part percent-encoded where the address
// syntax needs it (a blank in the subject becomes %20), and web addresses
// as a link shows them.

#include <string>
#include <string_view>

namespace shell {

// Every byte but letters, digits and "-._~" and those in `keep` as %XX.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

// A web address as a link shows it: without "https://" or "http://" and
// without the closing "/".
std::string AddressForDisplay(std::string_view url);

// "mailto:" + address + "?" + key + "=" + value, each part encoded.
std::string MailtoUrl(std::string_view address, std::string_view key, std::string_view value);

} // namespace shell
