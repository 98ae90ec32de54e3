// Result codes and their texts, and how the system's start errors map onto them.

#include "platform/shell/ShellResults.h"

#include <cerrno>
#include <utility>

namespace shell {

namespace {

// Codes without a row, such as seOtherFailure and seStarted, have no text. Row order does not
// matter, since the lookup compares codes. Note that seOutOfResources is 0, so 0 is a failure with
// a text here, not success.
constexpr std::pair<int, std::string_view> ErrorTexts[] = {
    {seOutOfResources, "The operating system is out of memory or resources"},
    {seFileNotFound, "The specified file was not found"},
    {sePathNotFound, "The specified path was not found"},
    {seAccessDenied, "The operating system denied access to the specified file"},
    {seOutOfMemory, "There was not enough memory to complete the operation"},
    {seBadFormat, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)"},
    {seShare, "A sharing violation occurred"},
    {seAssocIncomplete, "The filename association is incomplete or invalid"},
    {seDdeTimeout, "The DDE transaction could not be completed because the request timed out"},
    {seDdeFail, "The DDE transaction failed"},
    {seDdeBusy, "The DDE transaction could not be completed because other DDE transactions "
                "were being processed"},
    {seNoAssoc, "There is no application associated with the given filename extension"},
    {seDllNotFound, "The specified dynamic-link library was not found"},
};

} // namespace

std::string_view ShellErrorText(int result) {
    for (const auto& [code, text] : ErrorTexts)
        if (code == result) return text;
    // The view is empty for an unlisted code; otherwise it points into a string literal and stays
    // valid for the whole run.
    return {};
}

// Expects a real errno: 0 would reach the default and become seOtherFailure, so Started in
// ShellExecute.cpp tests for 0 first.
int ResultFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return seFileNotFound;
    // FindProgram reports a missing folder as ENOTDIR and a missing file as ENOENT, which keeps
    // the two results apart.
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return sePathNotFound;
    case EACCES:
    case EPERM:
        return seAccessDenied;
    case ENOMEM:
    case E2BIG:
        return seOutOfMemory;
    case ENOEXEC:
    case ELIBBAD:
    case EINVAL:
        return seBadFormat;
    case ETXTBSY:
        return seShare;
    case ELIBACC:
        return seDllNotFound;
    // These can come from StartDetached's own pipe or fork, before the program file is touched.
    case EAGAIN:
    case EMFILE:
    case ENFILE:
        return seOutOfResources;
    default:
        return seOtherFailure;
    }
}

} // namespace shell
