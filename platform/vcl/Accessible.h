#pragma once
// What an assistive tool sees inside a form drawn as one picture: the
// controls a person sees on it, with their places, states and values, and
// what the tool may do with them. The form's owner answers; the component
// layer turns it into the toolkit's accessibility tree.

#include "Types.h"

#include <functional>
#include <string>

namespace vcl {

enum class TAccessibleRole { Slider, PushButton, Label };

struct TAccessibleElement {
    TAccessibleRole Role = TAccessibleRole::PushButton;
    std::string Name; // a label's name is the text it shows
    TRect Place;      // in the form's pixels
    bool Enabled = true;
    bool Checkable = false;
    bool Checked = false;
    // Sliders only.
    int Value = 0;
    int Minimum = 0;
    int Maximum = 0;
    int Step = 0;
};

// Elements are addressed by their index, 0 .. Count() - 1, which stays the
// same for the form's life.
struct TAccessibleContent {
    std::function<int()> Count;
    std::function<TAccessibleElement(int index)> Element;
    // A tool sets a slider's value: acts as moving that control there.
    std::function<void(int index, int value)> SetValue;
    // A tool presses a button (its one action).
    std::function<void(int index)> Press;
};

// What changed about an element, for the tools that listen.
enum class TAccessibleChange { Name, Value, State };

} // namespace vcl
