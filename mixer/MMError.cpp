/*
 * Turns a mixer result code into readable text and into the exception that carries it. Two range
 * tests sort a code into system, mixer or unknown, and the same tests guard the table lookups, so
 * a code outside both ranges never indexes a table.
 */
#include "MMError.h"

#include <array>
#include <string_view>

namespace cmpMidiMixer {
namespace {

// The order must follow the codes, since the index is the code less MMSYSERR_ERROR:
// MMSYSERR_INVALHANDLE, 5, takes entry 4, "Device handle is invalid".
constexpr std::array<std::string_view, mm::MMSYSERR_LASTERROR> SystemErrorTexts = {
    "Unspecified error",         "Device ID out of range",
    "Driver failed enable",      "Device already allocated",
    "Device handle is invalid",  "No device driver present",
    "Memory allocation error",   "Function isn't supported",
    "Error value out of range",  "Invalid flag passed",
    "Invalid parameter passed",  "Handle being used simultaneously on another thread (eg callback)",
    "Specified alias not found", "Bad registry database",
    "Registry key not found",    "Registry read error",
    "Registry write error",      "Registry delete error",
    "Registry value not found",  "Driver does not call DriverCallback",
};

// Indexed from MIXERR_BASE in the same way: 1025 less 1024 gives entry 1.
constexpr std::array<std::string_view, mm::MIXERR_LASTERROR - mm::MIXERR_BASE + 1> MixerErrorTexts =
    {
        "Invalid Mixer Line",
        "Invalid Mixer Control",
        "Invalid Mixer Value",
};

bool IsSystemError(mm::MMRESULT code) {
    // MMSYSERR_NOERROR, 0, lies below this range and so counts as unknown.
    return code >= mm::MMSYSERR_ERROR && code <= mm::MMSYSERR_LASTERROR;
}

bool IsMixerError(mm::MMRESULT code) {
    return code >= mm::MIXERR_BASE && code <= mm::MIXERR_LASTERROR;
}

std::string_view KindOf(mm::MMRESULT code) {
    if (IsSystemError(code)) return "System";
    if (IsMixerError(code)) return "Mixer";
    return "Unknown";
}

std::string FormatMessage(mm::MMRESULT code, const std::string& functionName) {
    // Code 5 from a write gives "Multimedia System Error 5 - Device handle is invalid in
    // mixerSetControlDetails".
    std::string message = "Multimedia ";
    message += KindOf(code);
    message +=
        " Error " + std::to_string(code) + " - " + MixerErrorText(code) + " in " + functionName;
    return message;
}

} // namespace

std::string MixerErrorText(mm::MMRESULT code) {
    if (IsSystemError(code)) return std::string(SystemErrorTexts[code - mm::MMSYSERR_ERROR]);
    if (IsMixerError(code)) return std::string(MixerErrorTexts[code - mm::MIXERR_BASE]);
    return "Unknown error";
}

EMMError::EMMError(mm::MMRESULT code, const std::string& functionName)
    : vcl::Exception(FormatMessage(code, functionName)), FCode(code) {}

} // namespace cmpMidiMixer
