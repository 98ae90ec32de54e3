/*
 * Generates the window's working pictures from read-only templates and the colour scheme.
 * BuildSkin runs all the builders; after that a changed colour needs just the method that covers
 * it. Results go into FPictures, where button, knob and dial pictures are joined with their masks
 * into image lists. The scheme has to be set before BuildSkin, since the builders read FScheme as
 * they run.
 */
#include "Skin.h"

#include "Layout.h"
#include "assets/Assets.h"
#include "platform/gfx/Blit.h"

namespace window {
namespace {

// The knob keeps a white glint here whatever the slider colour.
constexpr gfx::TPoint KnobGlint{2, 2};

// The body template's colour outside the window's outline, and its face grey.
constexpr gfx::TColor BodyKeyColour = gfx::RGB(0x24, 0xB1, 0xB0);
constexpr gfx::TColor FaceGrey = gfx::RGB(0xBF, 0xBF, 0xBF);

// A corner button's list: the raised picture, then the pressed one, both
// through the button's mask.
void BuildButtonList(gfx::TImageList& list, gfx::TBitmap& raised, gfx::TBitmap& pressed,
                     const gfx::TBitmap& raisedTemplate, const gfx::TBitmap& pressedTemplate,
                     const gfx::TBitmap& mask, gfx::TColor colour) {
    TSkin::TintTemplate(raisedTemplate, raised, colour);
    TSkin::TintTemplate(pressedTemplate, pressed, colour);
    list.SetSize(CornerButtonSize, CornerButtonSize);
    list.Add(raised, mask);
    list.Add(pressed, mask);
}

} // namespace

// The template members are references, so the pictures that assets::Picture returns must outlive
// the skin. No sprite is generated here.
TSkin::TSkin(TSkinOptions options)
    : Options(options), imPreBkg(assets::Picture("imPreBkg")),
      imGroove(assets::Picture("imGroove")), imPrePresets(assets::Picture("imPrePresets")),
      imPreMinimize(assets::Picture("imPreMinimize")),
      imPreNormalize(assets::Picture("imPreNormalize")),
      imPreNormalizePressed(assets::Picture("imPreNormalizePressed")),
      imPreMute(assets::Picture("imPreMute")),
      imPreMutePressed(assets::Picture("imPreMutePressed")),
      imPreKnob(assets::Picture("imPreKnob")), imPreCharset(assets::Picture("imPreCharset")),
      imVolumeMask(assets::Picture("imVolumeMask")), imKnobMask(assets::Picture("imKnobMask")),
      imNormalizeMask(assets::Picture("imNormalizeMask")),
      imMuteMask(assets::Picture("imMuteMask")) {}

void TSkin::BuildSkin() {
    RebuildDialList();
    // Paper and ink each write just their own pixels of imCharset, so both calls are needed to
    // fill it and neither undoes the other.
    RecolourCharsetPaper(FScheme.FIndicatorBkgColor);
    RecolourCharsetInk(FScheme.FIndicatorFrgColor);
    RebuildPresetSprites();
    BuildBody();
    RebuildSliderSprites();
}

void TSkin::CopyBitmap(const gfx::TBitmap& image, gfx::TBitmap& bitmap) {
    bitmap = image;
}

void TSkin::BuildBody() {
    CopyBitmap(imPreBkg, FPictures.BkgBitmap);
    CopyBitmap(imGroove, FPictures.GrooveBitmap);
    if (Options.TintedBody) {
        RebuildBody();
        return;
    }
    // The fixed body carries its grooves drawn in, and plain face grey
    // where the template holds its key colour outside the outline.
    gfx::Draw(FPictures.BkgBitmap, TrebleGroovePos, FPictures.GrooveBitmap);
    gfx::Draw(FPictures.BkgBitmap, BassGroovePos, FPictures.GrooveBitmap);
    // Runs after the grooves are drawn, so the whole picture, grooves included, holds no key
    // colour afterwards.
    for (int y = 0; y < FPictures.BkgBitmap.Height(); ++y)
        for (int x = 0; x < FPictures.BkgBitmap.Width(); ++x)
            if (FPictures.BkgBitmap.Pixel(x, y) == BodyKeyColour)
                FPictures.BkgBitmap.SetPixel(x, y, FaceGrey);
}

void TSkin::RebuildBody() {
    // The fixed body was finished in BuildBody; tinting it here would wipe out the drawn-in
    // grooves and the face grey.
    if (!Options.TintedBody) return;
    // A scheme channel of 96 turns a template value of 100 into 100 x 96 / 192 = 50; 255 with 255
    // would give about 339 and is capped at 255.
    TintTemplate(imPreBkg, FPictures.BkgBitmap, FScheme.FBkgColor);
    TintTemplate(imGroove, FPictures.GrooveBitmap, FScheme.FBkgColor);
}

void TSkin::RebuildPresetSprites() {
    if (Options.HasPresetButtons)
        TintTemplate(imPrePresets, FPictures.imPresets, FScheme.FPresetsColor);
    TintTemplate(imPreMinimize, FPictures.imMinimize, FScheme.FPresetsColor);
}

void TSkin::RebuildSliderSprites() {
    const gfx::TColor colour = FScheme.FSliderColor;
    if (Options.HasNormalizeButton)
        BuildButtonList(FPictures.ilNormalize, FPictures.imNormalize, FPictures.imNormalizePressed,
                        imPreNormalize, imPreNormalizePressed, imNormalizeMask, colour);
    BuildButtonList(FPictures.ilMute, FPictures.imMute, FPictures.imMutePressed, imPreMute,
                    imPreMutePressed, imMuteMask, colour);
    TintTemplate(imPreKnob, FPictures.imKnob, colour);
    // Must follow the tint, which rewrites every pixel, and precede Add, so that the picture
    // handed to the list has the glint.
    FPictures.imKnob.SetPixel(KnobGlint.X, KnobGlint.Y, gfx::clWhite);
    FPictures.ilKnob.SetSize(KnobSize, KnobSize);
    FPictures.ilKnob.Add(FPictures.imKnob, imKnobMask);
}

void TSkin::RebuildDialList() {
    FPictures.ilVolume.SetSize(DialSize, DialSize);
    FPictures.ilVolume.Clear();
    BuildDial();
    // Added before BuildMutedDial darkens imVolume in place; the other way round, the list would
    // have no bright dial. After Clear this is index 0 and the muted dial index 1, and imVolume
    // itself is left muted.
    FPictures.ilVolume.Add(FPictures.imVolume, imVolumeMask);
    BuildMutedDial();
    FPictures.ilVolume.Add(FPictures.imVolume, imVolumeMask);
}

} // namespace window
