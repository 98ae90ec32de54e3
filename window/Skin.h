#pragma once
// Every sprite of the window, generated from the colour scheme: tinted
// copies of the grey templates, the recoloured indicator font, the dial and
// tone bar, and the image lists drawn from them. Templates are never
// modified; each setter of the scheme rebuilds only what depends on it.

#include "ColourScheme.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"

namespace window {

// What differs between the editions' skins.
struct TSkinOptions {
    // The full edition tints its body; the free edition shows a fixed one.
    bool TintedBody = true;
    // The full edition fills the dial with the high colour first; the free
    // edition's circles are filled white over what the dial held before.
    bool FillDialFirst = true;
    bool HasPresetButtons = true;
    bool HasNormalizeButton = true;
};
constexpr TSkinOptions FreeSkinOptions{.TintedBody = false,
                                       .FillDialFirst = false,
                                       .HasPresetButtons = false,
                                       .HasNormalizeButton = false};

// The working pictures and image lists every drawing uses, generated from
// the scheme.
struct TSkinPictures {
    gfx::TBitmap imPresets, imMinimize;
    gfx::TBitmap imNormalize, imNormalizePressed, imMute, imMutePressed;
    gfx::TBitmap imKnob, imCharset;
    gfx::TBitmap imVolume, imTone, imToneMuted; // 64x64, 64x3, 64x3
    gfx::TBitmap BkgBitmap, GrooveBitmap;       // 80x134, 72x9
    gfx::TImageList ilVolume, ilKnob, ilNormalize, ilMute;
};

class TSkin {
public:
    explicit TSkin(TSkinOptions options = {});

    const TColourScheme& Scheme() const { return FScheme; }
    // Takes the whole scheme; the sprites follow at the next build.
    void SetScheme(const TColourScheme& scheme) { FScheme = scheme; }
    const TSkinPictures& Pictures() const { return FPictures; }
    const TSkinOptions Options;

    // Templates and masks as the assets hold them; only ever read.
    const gfx::TBitmap &imPreBkg, &imGroove, &imPrePresets, &imPreMinimize;
    const gfx::TBitmap &imPreNormalize, &imPreNormalizePressed, &imPreMute, &imPreMutePressed;
    const gfx::TBitmap &imPreKnob, &imPreCharset;
    const gfx::TBitmap &imVolumeMask, &imKnobMask, &imNormalizeMask, &imMuteMask;

    // The start-up build, from the scheme as read.
    void BuildSkin();

    // destination := template x colour / 192 per channel (see SkinArithmetic);
    // the destination takes the template's size when it differs.
    static void TintTemplate(const gfx::TBitmap& source, gfx::TBitmap& destination,
                             gfx::TColor colour);
    static void CopyBitmap(const gfx::TBitmap& image, gfx::TBitmap& bitmap);
    // imCharset from imPreCharset: ink where the template's blue is 0,
    // paper elsewhere, so the two together recolour every pixel.
    void RecolourCharsetInk(gfx::TColor colour);
    void RecolourCharsetPaper(gfx::TColor colour);
    // imVolume and imTone from the high, mid and low colours and the gradient.
    void BuildDial();
    // Darkens imVolume in place and writes imToneMuted from imTone.
    void BuildMutedDial();

    // What each scheme setter rebuilds.
    void RebuildBody();          // BkgBitmap and GrooveBitmap from FBkgColor
    void RebuildPresetSprites(); // imPresets and imMinimize from FPresetsColor
    void RebuildSliderSprites(); // Normalize, Mute, knob and their lists from FSliderColor
    void RebuildDialList();      // ilVolume: the dial, then the muted dial

private:
    // The scheme's setters change one value and rebuild what depends on it.
    friend class TSchemeSetters;
    void BuildBody();
    TColourScheme FScheme;
    TSkinPictures FPictures;
};

} // namespace window
