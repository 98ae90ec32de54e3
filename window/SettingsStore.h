#pragma once
// Where the window's settings go when a setter stores one at once. The full
// edition's store writes the settings file; the free edition keeps no
// settings and has no store.

#include <cstdint>
#include <string_view>

namespace window {

class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;
    // One integer of the colour scheme (a colour, the gradient type, a tray
    // icon design); a failure is ignored and the value lasts for this run.
    virtual void WriteColorsInteger(std::string_view name, std::int32_t value) = 0;
};

} // namespace window
