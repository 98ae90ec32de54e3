// The message of a mixer error names its kind, code, text and function.

#include "mixer/MMError.h"

#include <gtest/gtest.h>

namespace {

using cmpMidiMixer::EMMError;

// One expected message for one error code. The whole text is spelled out rather than built, so the
// wording, the number and the function name are all compared at once.
struct TErrorCase {
    mm::MMRESULT Code;
    const char* Message;
};

class MixerErrorMessage : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(MixerErrorMessage, NamesKindCodeTextAndFunction) {
    EXPECT_EQ(EMMError(GetParam().Code, "mixerOpen").Message(), GetParam().Message);
}

// The codes sit on both sides of each range's ends. 1 and 20 read as System errors while 0 and 21
// read as Unknown; 1024 and 1026 read as Mixer errors while 1023 and 1027 read as Unknown. An
// off-by-one in either range changes the word before "Error" in one of these messages.
INSTANTIATE_TEST_SUITE_P(
    Codes, MixerErrorMessage,
    ::testing::Values(
        TErrorCase{0, "Multimedia Unknown Error 0 - Unknown error in mixerOpen"},
        TErrorCase{1, "Multimedia System Error 1 - Unspecified error in mixerOpen"},
        TErrorCase{2, "Multimedia System Error 2 - Device ID out of range in mixerOpen"},
        TErrorCase{12, "Multimedia System Error 12 - Handle being used simultaneously on "
                       "another thread (eg callback) in mixerOpen"},
        TErrorCase{20, "Multimedia System Error 20 - Driver does not call DriverCallback in "
                       "mixerOpen"},
        TErrorCase{21, "Multimedia Unknown Error 21 - Unknown error in mixerOpen"},
        TErrorCase{1023, "Multimedia Unknown Error 1023 - Unknown error in mixerOpen"},
        TErrorCase{1024, "Multimedia Mixer Error 1024 - Invalid Mixer Line in mixerOpen"},
        TErrorCase{1026, "Multimedia Mixer Error 1026 - Invalid Mixer Value in mixerOpen"},
        TErrorCase{1027, "Multimedia Unknown Error 1027 - Unknown error in mixerOpen"}));

} // namespace
