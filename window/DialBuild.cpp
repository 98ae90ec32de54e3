// The dial and the tone bar from the high, mid and low colours: 32 upper
// steps from high to mid, 33 lower steps from mid to low, each drawn as
// the gradient type's shape one row further down.

#include "Layout.h"
#include "Skin.h"
#include "SkinArithmetic.h"
#include "platform/gfx/Blit.h"
#include "platform/gfx/Shapes.h"

namespace window {
namespace {

constexpr int DialHalf = DialSize / 2;
// The engraved centre line: a darker column, the middle one unchanged and a
// lighter one.
constexpr int DarkGrooveColumn = DialHalf - 2;
constexpr int LightGrooveColumn = DialHalf;

gfx::TColor Blend(gfx::TRGB from, gfx::TRGB to, int step) {
    return gfx::RGB(GradientChannel(from.R, to.R, step), GradientChannel(from.G, to.G, step),
                    GradientChannel(from.B, to.B, step));
}

// The shape of one step with its top at row `top`, clipped to the dial.
void DrawStep(gfx::TBitmap& dial, std::uint8_t gradientType, int top, gfx::TColor colour,
              gfx::TColor fill) {
    switch (gradientType) {
    case gtLinear:
        gfx::DrawLine(dial, {0, top}, {DialSize, top}, colour);
        break;
    case gtRadial:
        gfx::DrawEllipse(dial, {0, top, DialSize, top + DialSize}, colour, fill);
        break;
    case gtCorner: {
        const gfx::TPoint chevron[] = {
            {0, top + DialHalf}, {DialHalf, top}, {DialSize, top + DialHalf}};
        gfx::DrawPolyline(dial, chevron, colour);
        break;
    }
    default: // an unknown type leaves the dial filled
        break;
    }
}

void SetToneColumn(gfx::TBitmap& tone, int column, gfx::TColor colour) {
    for (int y = 0; y < tone.Height(); ++y)
        tone.SetPixel(column, y, colour);
}

void EngraveCentreLine(gfx::TBitmap& dial) {
    for (int y = 0; y < dial.Height(); ++y) {
        const auto row = dial.ScanLine(y);
        gfx::TRGB& dark = row[DarkGrooveColumn];
        dark = {DarkenedChannel(dark.R), DarkenedChannel(dark.G), DarkenedChannel(dark.B)};
        gfx::TRGB& light = row[LightGrooveColumn];
        light = {LightenedChannel(light.R), LightenedChannel(light.G), LightenedChannel(light.B)};
    }
}

void Darken(const gfx::TBitmap& source, gfx::TBitmap& destination) {
    if (&destination != &source) destination = source;
    for (int y = 0; y < destination.Height(); ++y)
        for (gfx::TRGB& pixel : destination.ScanLine(y))
            pixel = {DarkenedChannel(pixel.R), DarkenedChannel(pixel.G), DarkenedChannel(pixel.B)};
}

} // namespace

void TSkin::BuildDial() {
    if (imVolume.Width() != DialSize || imVolume.Height() != DialSize)
        imVolume = gfx::TBitmap(DialSize, DialSize);
    if (imTone.Width() != DialSize || imTone.Height() != ToneBarHeight)
        imTone = gfx::TBitmap(DialSize, ToneBarHeight);
    const gfx::TRGB high = gfx::ToRGB(Scheme.FHighColor);
    const gfx::TRGB mid = gfx::ToRGB(Scheme.FMidColor);
    const gfx::TRGB low = gfx::ToRGB(Scheme.FLowColor);
    const gfx::TColor fill = Options.FillDialFirst ? gfx::ToColor(high) : gfx::clWhite;
    if (Options.FillDialFirst) gfx::FillRect(imVolume, imVolume.BoundsRect(), fill);
    const std::uint8_t type = Scheme.FGradientType;
    for (int i = 0; i < GradientSteps; ++i) {
        const gfx::TColor colour = Blend(high, mid, i);
        DrawStep(imVolume, type, i - 1, colour, fill);
        SetToneColumn(imTone, DialSize - 1 - i, colour);
    }
    for (int i = 0; i <= GradientSteps; ++i) {
        const gfx::TColor colour = Blend(mid, low, i);
        DrawStep(imVolume, type, i + GradientSteps - 1, colour, fill);
        SetToneColumn(imTone, GradientSteps - i, colour);
    }
    EngraveCentreLine(imVolume);
}

void TSkin::BuildMutedDial() {
    Darken(imVolume, imVolume);
    Darken(imTone, imToneMuted);
}

} // namespace window
