#pragma once
// Errors of the mixer interface, with their fixed code-to-text table.

#include "platform/mmsystem/MixerTypes.h"
#include "platform/vcl/Exception.h"

#include <string>

namespace cmpMidiMixer {

// The text of a result code: "Unspecified error" ... "Unknown error".
std::string MixerErrorText(mm::MMRESULT code);

// "Multimedia <kind> Error <code> - <text> in <function>".
class EMMError : public vcl::Exception {
public:
    EMMError(mm::MMRESULT code, const std::string& functionName);

    mm::MMRESULT Code() const { return FCode; }

private:
    mm::MMRESULT FCode;
};

} // namespace cmpMidiMixer
