/*
 * Paints a still picture of the window from the asset templates and the fixed colours and places
 * below. Small helpers make the parts that need work: tinted sprites, the gradients of dial and
 * tone bars, and the recoloured font. ComposePreview lays them over the body template from back to
 * front, so the order of its calls decides what covers what. Each call builds everything anew and
 * keeps no state.
 */
#include "Preview.h"

#include "assets/Assets.h"
#include "platform/gfx/Blit.h"
#include "platform/gfx/MaskedDraw.h"

#include <algorithm>
#include <string_view>

namespace render {

namespace {

// The default scheme; tinting here rounds plainly, unlike the real tint.
constexpr gfx::TRGB PresetsColour{100, 200, 100};
constexpr gfx::TRGB SliderColour{100, 200, 100};
constexpr gfx::TRGB HighColour{255, 151, 151};
constexpr gfx::TRGB MidColour{255, 255, 0};
constexpr gfx::TRGB LowColour{13, 255, 13};
constexpr gfx::TColor IndicatorPaper = gfx::RGB(0, 128, 0);
constexpr gfx::TColor IndicatorInk = gfx::RGB(0, 255, 0);
// A colour channel of 192 leaves the template as it is; higher values brighten it, lower ones
// darken it.
constexpr int NeutralGrey = 192;
constexpr int MaxChannel = 255;

// Places in the window.
constexpr gfx::TPoint GroovePlaces[] = {{4, 40}, {4, 49}};
constexpr gfx::TPoint ToneBarPlaces[] = {{8, 43}, {8, 52}};
constexpr gfx::TPoint MinimizePlace{63, 3};
constexpr gfx::TPoint FirstButtonPlace{5, 28};
constexpr gfx::TPoint NormalizePlace{5, 59};
constexpr gfx::TPoint MutePlace{61, 59};
constexpr gfx::TPoint DialPlace{8, 62};
// The first two lie over the tone bars, the third over the dial.
constexpr gfx::TPoint KnobPlaces[] = {{36, 41}, {52, 50}, {36, 67}};
constexpr gfx::TPoint KnobGlint{2, 2};
constexpr gfx::TRect IndicatorRect{6, 15, 74, 24};
constexpr gfx::TPoint FirstGlyphPlace{8, 16};
// 13 characters of 5 pixels take 65, so the text runs from X 8 to 73 and just fits the field,
// which ends at 74. A longer text would run over its edge.
constexpr std::string_view IndicatorText = "VOLUME 100 @B";

// Sprite cells.
constexpr int ButtonCount = 5;
constexpr gfx::TRect ButtonCell{0, 0, 14, 10};
constexpr gfx::TRect MinimizeCell{0, 0, 14, 9};
constexpr int DialSize = 64;
constexpr int ToneBarHeight = 3;
constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 8;
constexpr int GlyphsPerRow = 32;
constexpr int FirstCharacter = 32;

// Works on a copy. Adding half of 192 before dividing rounds to the nearest value: 191 with colour
// 100 gives 19196 / 192 = 99. 255 with colour 200 would give 266 and is capped at 255.
gfx::TBitmap Tint(const gfx::TBitmap& picture, gfx::TRGB colour) {
    gfx::TBitmap tinted = picture;
    const auto channel = [](std::uint8_t t, std::uint8_t c) {
        return static_cast<std::uint8_t>(
            std::min(MaxChannel, (t * c + NeutralGrey / 2) / NeutralGrey));
    };
    for (int y = 0; y < tinted.Height(); ++y)
        for (gfx::TRGB& pixel : tinted.ScanLine(y))
            pixel = {channel(pixel.R, colour.R), channel(pixel.G, colour.G),
                     channel(pixel.B, colour.B)};
    return tinted;
}

// Step 0 gives from, and steps must not be zero. The arithmetic is done in int, so a falling
// channel works too: from 151 to 0 at step 16 of 32 is 151 - 75 = 76, the fraction being cut off.
gfx::TRGB Blend(gfx::TRGB from, gfx::TRGB to, int step, int steps) {
    const auto channel = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(a + (b - a) * step / steps);
    };
    return {channel(from.R, to.R), channel(from.G, to.G), channel(from.B, to.B)};
}

// High at the start, mid in the middle, low at the end.
gfx::TRGB Gradient(int position, int length) {
    // With length 64 each half has 32 steps. The last position, 63, is step 31 of 32, so the end
    // comes close to the low colour without reaching it: red is 21, not 13.
    const int half = length / 2;
    return position < half ? Blend(HighColour, MidColour, position, half)
                           : Blend(MidColour, LowColour, position - half, length - half);
}

// Fills the whole square; the mask used when drawing cuts out the dial's shape.
gfx::TBitmap Dial() {
    gfx::TBitmap dial(DialSize, DialSize);
    for (int y = 0; y < DialSize; ++y)
        std::fill_n(dial.ScanLine(y).begin(), DialSize, Gradient(y, DialSize));
    return dial;
}

gfx::TBitmap ToneBar() {
    gfx::TBitmap bar(DialSize, ToneBarHeight);
    // The position is counted from the right, so the low colour is at the left end and the high
    // one at the right.
    for (int y = 0; y < ToneBarHeight; ++y)
        for (int x = 0; x < DialSize; ++x)
            bar.ScanLine(y)[static_cast<std::size_t>(x)] = Gradient(DialSize - 1 - x, DialSize);
    return bar;
}

// A pixel with no blue counts as ink and the rest as paper, so the template needs only two shades
// that differ in blue.
gfx::TBitmap Charset() {
    gfx::TBitmap font = assets::Picture("imPreCharset");
    for (int y = 0; y < font.Height(); ++y)
        for (gfx::TRGB& pixel : font.ScanLine(y))
            pixel = gfx::ToRGB(pixel.B == 0 ? IndicatorInk : IndicatorPaper);
    return font;
}

void DrawIndicator(gfx::TBitmap& window) {
    gfx::FillRect(window, IndicatorRect, IndicatorPaper);
    const gfx::TBitmap font = Charset();
    for (std::size_t k = 0; k < IndicatorText.size(); ++k) {
        // The font begins at the space, 32 characters to a row. "V" is 86 - 32 = 54, which is row
        // 1, column 22, so its cell starts at (110, 8). A character below the space would give a
        // negative cell.
        const int code = IndicatorText[k] - FirstCharacter;
        const gfx::TRect glyph =
            gfx::Bounds((code % GlyphsPerRow) * GlyphWidth, (code / GlyphsPerRow) * GlyphHeight,
                        GlyphWidth, GlyphHeight);
        gfx::CopyRect(window,
                      {FirstGlyphPlace.X + static_cast<int>(k) * GlyphWidth, FirstGlyphPlace.Y},
                      font, glyph);
    }
}

} // namespace

gfx::TBitmap ComposePreview() {
    gfx::TBitmap window = assets::Picture("imPreBkg");
    for (const gfx::TPoint place : GroovePlaces)
        gfx::Draw(window, place, assets::Picture("imGroove"));
    const gfx::TBitmap bar = ToneBar();
    for (const gfx::TPoint place : ToneBarPlaces)
        gfx::Draw(window, place, bar);

    const gfx::TBitmap presets = Tint(assets::Picture("imPrePresets"), PresetsColour);
    // Place and cell move on by the same 14 pixels, so the five buttons stand side by side from X
    // 5 to 75.
    for (int k = 0; k < ButtonCount; ++k)
        gfx::CopyRect(window, {FirstButtonPlace.X + k * ButtonCell.Width(), FirstButtonPlace.Y},
                      presets, ButtonCell.Offset(k * ButtonCell.Width(), 0));
    gfx::CopyRect(window, MinimizePlace, Tint(assets::Picture("imPreMinimize"), PresetsColour),
                  MinimizeCell);

    gfx::DrawMasked(window, NormalizePlace, Tint(assets::Picture("imPreNormalize"), SliderColour),
                    assets::Picture("imNormalizeMask"));
    gfx::DrawMasked(window, MutePlace, Tint(assets::Picture("imPreMute"), SliderColour),
                    assets::Picture("imMuteMask"));
    gfx::DrawMasked(window, DialPlace, Dial(), assets::Picture("imVolumeMask"));

    gfx::TBitmap knob = Tint(assets::Picture("imPreKnob"), SliderColour);
    // Set after the tint, which would otherwise colour the glint like the rest of the knob.
    knob.SetPixel(KnobGlint.X, KnobGlint.Y, gfx::clWhite);
    // The knobs follow the bars and the dial because they lie on top of them.
    for (const gfx::TPoint place : KnobPlaces)
        gfx::DrawMasked(window, place, knob, assets::Picture("imKnobMask"));

    DrawIndicator(window);
    return window;
}

} // namespace render
