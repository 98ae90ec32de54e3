#pragma once
// Settings files no program of ours writes, each of one shape taken to a
// given size: the worst a hand-edited or hostile file can be for a reader.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace shapes {

enum class TShape {
    BlankLines,    // the header, then nothing but empty lines
    DeepKey,       // one key nested as deep as the size allows
    ManyKeys,      // a short section after another
    ManyValues,    // one key holding a short value after another
    LongLines,     // a few string values, each a very long line
    LongNames,     // long key and value names
    Continuations, // one hex value continued on every line
};

struct TShapeName {
    TShape Shape;
    std::string_view Name;
};

inline constexpr std::array<TShapeName, 7> Shapes{{
    {TShape::BlankLines, "blank-lines"},
    {TShape::DeepKey, "deep-key"},
    {TShape::ManyKeys, "many-keys"},
    {TShape::ManyValues, "many-values"},
    {TShape::LongLines, "long-lines"},
    {TShape::LongNames, "long-names"},
    {TShape::Continuations, "continuations"},
}};

// A file of that shape, at most `bytes` long and short of it by less than
// one of its pieces.
std::string MakeSettingsFile(TShape shape, std::size_t bytes);

} // namespace shapes
