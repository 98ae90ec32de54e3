#pragma once
// The integers of the Colors key (colours, gradient type, tray icon
// choices). Each access opens the key, creating it, on a fresh registry
// object of the machine-wide hive, and closes it again.

#include <cstdint>
#include <string_view>

namespace unMain {

// `defaultValue` when the value is unreadable or the key cannot be opened.
std::int32_t ReadColorsInteger(std::string_view name, std::int32_t defaultValue);
// A write that fails is ignored.
void WriteColorsInteger(std::string_view name, std::int32_t value);

} // namespace unMain
