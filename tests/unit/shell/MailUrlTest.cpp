// Addresses for the desktop's opener: what a mailto address encodes and what
// a link shows of a web address.

#include "platform/shell/MailUrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace shell;

// Two functions that turn text into text are run over tables of cases, and the whole result is
// compared each time. MailtoUrl joins an address, a key and a value into one mailto address, and
// AddressForDisplay shortens a web address for reading. No program is started, and the cases share
// no state.
struct TMailCase {
    const char* Name;
    std::string Address, Key, Value;
    std::string Url;
};

class MailtoUrlTest : public ::testing::TestWithParam<TMailCase> {};

TEST_P(MailtoUrlTest, EncodesWhatTheAddressSyntaxCannotCarry) {
    EXPECT_EQ(MailtoUrl(GetParam().Address, GetParam().Key, GetParam().Value), GetParam().Url);
}

// Encoding depends on the place: a plus sign stays in the address, where it marks a tag, but
// becomes %2B in the value, where some readers take it for a blank. The @ between name and host is
// kept, and an empty value still leaves "subj=" at the end.
INSTANTIATE_TEST_SUITE_P(
    Addresses, MailtoUrlTest,
    ::testing::Values(TMailCase{"BlankInTheSubject", "help@korvane.example", "subj",
                                "Korvane feedback",
                                "mailto:help@korvane.example?subj=Korvane%20feedback"},
                      TMailCase{"PlusTagKept", "help+radio@korvane.example", "subj", "x",
                                "mailto:help+radio@korvane.example?subj=x"},
                      TMailCase{"QueryCharactersInTheSubject", "a@b.example", "subj", "a&b=c?d#e+f",
                                "mailto:a@b.example?subj=a%26b%3Dc%3Fd%23e%2Bf"},
                      TMailCase{"QueryCharactersInTheAddress", "odd?name&x@b.example", "subj", "",
                                "mailto:odd%3Fname%26x@b.example?subj="},
                      TMailCase{"Utf8BytesEncoded", "a@b.example", "subj", "caf\u00e9",
                                "mailto:a@b.example?subj=caf%C3%A9"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TDisplayCase {
    const char* Name;
    std::string Url, Shown;
};

class AddressForDisplayTest : public ::testing::TestWithParam<TDisplayCase> {};

TEST_P(AddressForDisplayTest, ShowsTheAddressWithoutSchemeAndClosingSlash) {
    EXPECT_EQ(AddressForDisplay(GetParam().Url), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressForDisplayTest,
    ::testing::Values(
        TDisplayCase{"Secure", "https://korvane.example/", "korvane.example"},
        TDisplayCase{"Plain", "http://korvane.example", "korvane.example"},
        TDisplayCase{"PathKept", "https://korvane.example/free/", "korvane.example/free"},
        TDisplayCase{"OtherSchemeKept", "ftp://korvane.example", "ftp://korvane.example"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
