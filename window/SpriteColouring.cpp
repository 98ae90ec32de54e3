// Tinting grey templates and recolouring the indicator font, row by row.

#include "Skin.h"
#include "SkinArithmetic.h"

#include <array>

namespace window {
namespace {

// Every template grey's tinted value for the three channels of a colour,
// so that a picture costs one look-up per channel and pixel.
class TTintTable {
public:
    explicit TTintTable(gfx::TColor colour) {
        Fill(FRed, gfx::GetRValue(colour));
        Fill(FGreen, gfx::GetGValue(colour));
        Fill(FBlue, gfx::GetBValue(colour));
    }

    gfx::TRGB operator()(gfx::TRGB pixel) const {
        return {FRed[pixel.R], FGreen[pixel.G], FBlue[pixel.B]};
    }

private:
    using TChannelTable = std::array<std::uint8_t, 256>;

    static void Fill(TChannelTable& table, std::uint8_t channel) {
        const TTintFactor factor = TintFactor(channel);
        for (std::size_t t = 0; t < table.size(); ++t)
            table[t] = TintChannel(static_cast<std::uint8_t>(t), factor);
    }

    TChannelTable FRed{}, FGreen{}, FBlue{};
};

void MatchSize(const gfx::TBitmap& source, gfx::TBitmap& destination) {
    if (destination.Width() != source.Width() || destination.Height() != source.Height())
        destination = gfx::TBitmap(source.Width(), source.Height());
}

// Sets the pixels of `destination` whose template pixel is ink (blue 0), or
// paper (blue not 0), to `colour`.
void Recolour(const gfx::TBitmap& font, gfx::TBitmap& destination, bool ink, gfx::TColor colour) {
    MatchSize(font, destination);
    const gfx::TRGB pixel = gfx::ToRGB(colour);
    for (int y = 0; y < font.Height(); ++y) {
        const auto in = font.ScanLine(y);
        const auto out = destination.ScanLine(y);
        for (std::size_t x = 0; x < in.size(); ++x)
            if ((in[x].B == 0) == ink) out[x] = pixel;
    }
}

} // namespace

void TSkin::TintTemplate(const gfx::TBitmap& source, gfx::TBitmap& destination,
                         gfx::TColor colour) {
    MatchSize(source, destination);
    const TTintTable tint(colour);
    for (int y = 0; y < source.Height(); ++y) {
        const auto in = source.ScanLine(y);
        const auto out = destination.ScanLine(y);
        for (std::size_t x = 0; x < in.size(); ++x)
            out[x] = tint(in[x]);
    }
}

void TSkin::RecolourCharsetInk(gfx::TColor colour) {
    Recolour(imPreCharset, FPictures.imCharset, true, colour);
}

void TSkin::RecolourCharsetPaper(gfx::TColor colour) {
    Recolour(imPreCharset, FPictures.imCharset, false, colour);
}

} // namespace window
