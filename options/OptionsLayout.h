#pragma once
// Where each control of the options dialog stands: by name, inside the
// container named beside it, in pixels of that container's area. Within a
// container the rows come in reading order, which is also the Tab order.

#include <span>

namespace unOptions {

struct TPlace {
    const char* Control;
    const char* Parent;
    int Left, Top, Width, Height;
};

// The dialog's size inside its frame.
constexpr int OptionsClientWidth = 448;
constexpr int OptionsClientHeight = 329;

std::span<const TPlace> OptionsLayout();

} // namespace unOptions
