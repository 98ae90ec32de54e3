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
    if (FPictures.imVolume.Width() != DialSize || FPictures.imVolume.Height() != DialSize)
        FPictures.imVolume = gfx::TBitmap(DialSize, DialSize);
    if (FPictures.imTone.Width() != DialSize || FPictures.imTone.Height() != ToneBarHeight)
        FPictures.imTone = gfx::TBitmap(DialSize, ToneBarHeight);
    const gfx::TRGB high = gfx::ToRGB(FScheme.FHighColor);
    const gfx::TRGB mid = gfx::ToRGB(FScheme.FMidColor);
    const gfx::TRGB low = gfx::ToRGB(FScheme.FLowColor);
    const gfx::TColor fill = Options.FillDialFirst ? gfx::ToColor(high) : gfx::clWhite;
    if (Options.FillDialFirst)
        gfx::FillRect(FPictures.imVolume, FPictures.imVolume.BoundsRect(), fill);
    const std::uint8_t type = FScheme.FGradientType;
    for (int i = 0; i < GradientSteps; ++i) {
        const gfx::TColor colour = Blend(high, mid, i);
        DrawStep(FPictures.imVolume, type, i - 1, colour, fill);
        SetToneColumn(FPictures.imTone, DialSize - 1 - i, colour);
    }
    for (int i = 0; i <= GradientSteps; ++i) {
        const gfx::TColor colour = Blend(mid, low, i);
        DrawStep(FPictures.imVolume, type, i + GradientSteps - 1, colour, fill);
        SetToneColumn(FPictures.imTone, GradientSteps - i, colour);
    }
    EngraveCentreLine(FPictures.imVolume);
}

void TSkin::BuildMutedDial() {
    Darken(FPictures.imVolume, FPictures.imVolume);
    Darken(FPictures.imTone, FPictures.imToneMuted);
}

} // namespace window
