// The indicator: 13 glyphs of the recoloured font over its background,
// scrolled by the 200 ms timer one character at a time.

#include "Display.h"

#include "IndicatorText.h"
#include "Layout.h"
#include "platform/gfx/Blit.h"

namespace window {

void TDisplay::SetIndicatorText(const std::string& text) {
    FIndicatorCaption = text;
    if (FHost.IndicatorCaptionChanged) FHost.IndicatorCaptionChanged();
    if (FOptions.ScrollingIndicator) {
        FIndicatorText = ScrollingIndicatorText(text);
        if (FHost.IndicatorTextChanged) FHost.IndicatorTextChanged();
        return;
    }
    FIndicatorText = FixedIndicatorText(text);
    DrawIndicator(FIndicatorText);
}

void TDisplay::IndicatorTick() {
    if (!FOptions.ScrollingIndicator) return;
    const int length = static_cast<int>(FIndicatorText.size());
    // A long text starts over after passing its first copy.
    if (length / 2 < FIndicatorPos) FIndicatorPos = 1;
    FLastTickFromStart = FIndicatorPos == 1;
    DrawIndicator(IndicatorWindow(FIndicatorText, FIndicatorPos));
    FIndicatorPos = length <= IndicatorCells ? 1 : FIndicatorPos + 1;
}

bool TDisplay::IndicatorAtRest() const {
    // A short text set while a long one scrolled is first drawn from the old
    // position; only the tick after that shows it whole.
    return static_cast<int>(FIndicatorText.size()) <= IndicatorCells && FLastTickFromStart;
}

void TDisplay::DrawIndicator(std::string_view cells) {
    gfx::FillRect(imBuffer, IndicatorRect, FSkin.Scheme().FIndicatorBkgColor);
    for (int k = 0; k < IndicatorCells && k < static_cast<int>(cells.size()); ++k)
        gfx::CopyRect(imBuffer, {IndicatorTextPos.X + k * IndicatorCellWidth, IndicatorTextPos.Y},
                      FSkin.Pictures().imCharset, GlyphCell(cells[static_cast<std::size_t>(k)]));
    CopyToWindow(IndicatorRect);
}

} // namespace window
