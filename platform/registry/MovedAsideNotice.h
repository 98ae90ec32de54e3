#pragma once
// What the user is told, once, when a settings file could not be used and
// was moved aside. The store posts it; the program shows it when it can.

#include <optional>
#include <string>

namespace registry {

// The text for the user, then nothing until another file is moved aside.
std::optional<std::string> TakeMovedAsideNotice();

// Adds a line to the pending notice.
void PostMovedAsideNotice(const std::string& text);

} // namespace registry
