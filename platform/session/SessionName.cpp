/*
 * Builds a label fit for a file name from a user id and an X display; the overload without
 * arguments feeds this process's own values to the other.
 */
#include "platform/session/SessionName.h"

#include <cstdlib>
#include <unistd.h>

namespace session {
namespace {

constexpr char PartSeparator = '.';
constexpr char DisplaySeparator = ':';
constexpr char Replacement = '_';
// Far below the file-name limit of 255, with room for the rest of a name.
constexpr std::size_t MaxDisplayLength = 200;

bool MayStandInName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_' || c == ':';
}

// ":0.1" -> ":0": the screen number after the display number.
std::string_view WithoutScreen(std::string_view display) {
    // Looks for the dot only after the last colon, so a host name keeps its dots: "my.host:10.0"
    // becomes "my.host:10".
    const std::size_t colon = display.rfind(DisplaySeparator);
    if (colon == std::string_view::npos) return display;
    const std::size_t dot = display.find(PartSeparator, colon);
    return dot == std::string_view::npos ? display : display.substr(0, dot);
}

} // namespace

std::string UserDisplayName(unsigned userId, std::string_view display) {
    std::string name = std::to_string(userId);
    // The screen goes first, then the length is cut; replacement below swaps one byte for one, so
    // the limit still holds. User 1000 on ":0.1" gives "1000.:0".
    display = WithoutScreen(display).substr(0, MaxDisplayLength);
    if (display.empty()) return name;
    name += PartSeparator;
    for (const char c : display)
        name += MayStandInName(c) ? c : Replacement;
    return name;
}

std::string UserDisplayName() {
    const char* display = std::getenv("DISPLAY");
    return UserDisplayName(::geteuid(), display ? display : "");
}

} // namespace session
