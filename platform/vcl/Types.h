#pragma once
// Plain value types of the component layer, free of any toolkit header.

#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// One geometry for the pictures, the layout and the windows.
using gfx::TPoint;
using gfx::TRect;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and buttons held during an event.
struct TShiftState {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
    bool Left = false;
    bool Right = false;
    bool Middle = false;
    bool Double = false; // the press is the second of a double click
};

// A read-only view of 24-bit pixels, red first, rows top to bottom.
struct TPixelView {
    const std::uint8_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    int BytesPerLine = 0;
};

// A 16 x 16 tray or window icon: pixels and a mask (true = opaque).
struct TIconPicture {
    static constexpr int Size = 16;
    std::vector<std::uint8_t> Rgb; // Size x Size x 3
    std::vector<bool> Opaque;      // Size x Size

    bool operator==(const TIconPicture&) const = default;
};

// A window shape: the union of rectangles and ellipses in bounding boxes.
struct TRegion {
    enum class TShape { Rectangle, Ellipse };
    struct TPart {
        TShape Shape;
        TRect Box;
    };
    std::vector<TPart> Parts;

    static TRegion Rectangle(TRect box) { return {{{TShape::Rectangle, box}}}; }
    static TRegion Ellipse(TRect box) { return {{{TShape::Ellipse, box}}}; }
    TRegion& Unite(const TRegion& other) {
        Parts.insert(Parts.end(), other.Parts.begin(), other.Parts.end());
        return *this;
    }
};

} // namespace vcl
