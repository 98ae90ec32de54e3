#pragma once
// Single-line edits. MaxLength limits what the user types (0: no limit);
// text set from code is kept whole, and the user cannot add to it while it
// is at or over the limit. OnChange follows every change of the text, by
// the user or by code.

#include "Control.h"

#include <functional>
#include <string>

namespace vcl {

class TEdit : public TControl {
public:
    TEdit(TWinControl& parent, std::string name);

    std::string Text() const;
    void SetText(const std::string& text);
    // In characters.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int length);
    bool ReadOnly() const;
    void SetReadOnly(bool value);

    std::function<void()> OnChange;

private:
    void FitLimit();
    int FMaxLength = 0;
};

// An edit for a whole number in a range, with up and down arrows. Value
// reads the text: a number outside the range gives the nearest bound, text
// that is no number gives MinValue. Leaving the field shows that value.
class TSpinEdit : public TControl {
public:
    TSpinEdit(TWinControl& parent, std::string name, int minValue = 0, int maxValue = 100);

    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    void SetRange(int minValue, int maxValue);
    int Value() const;
    // Brought into the range.
    void SetValue(int value);
    std::string Text() const;
    void SetText(const std::string& text);

    std::function<void()> OnChange;

private:
    int FMinValue;
    int FMaxValue;
};

} // namespace vcl
