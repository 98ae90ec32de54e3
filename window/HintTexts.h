#pragma once
// What the indicator calls each element of the window when the pointer is
// over it, one table per edition.

#include "HitTest.h"

#include <iterator>
#include <span>

namespace window {

struct THint {
    const char* Text;
    // For a slider whose control the mixer lacks; nullptr where the text
    // does not depend on the mixer.
    const char* TextWithoutControl = nullptr;
};

// A text of nullptr: the region names itself otherwise (the idle text over
// the indicator, a preset's name over its button).
using THintTable = std::span<const THint, HitRegionCount>;

constexpr THint FullHintTexts[] = {
    {nullptr},                  // hrIndicator
    {"Drag"},                   // hrDrag
    {"Minimize"},               // hrMinimize
    {"Store..."},               // hrStore
    {nullptr},                  // hrPreset1
    {nullptr},                  // hrPreset2
    {nullptr},                  // hrPreset3
    {nullptr},                  // hrPreset4
    {"Treble", "Treble - n/a"}, // hrTreble
    {"Bass", "Bass - n/a"},     // hrBass
    {"Normalize"},              // hrNormalize
    {"Mute"},                   // hrMute
    {"Volume/Balance"},         // hrDial
};

// The free edition's indicator holds 13 cells and never scrolls, so its
// texts are short. Regions it does not have are never hit.
constexpr THint FreeHintTexts[] = {
    {nullptr},                 // hrIndicator
    {"Drag"},                  // hrDrag
    {"Minimize"},              // hrMinimize
    {nullptr},                 // hrStore
    {nullptr},                 // hrPreset1
    {nullptr},                 // hrPreset2
    {nullptr},                 // hrPreset3
    {nullptr},                 // hrPreset4
    {"Treble", "Treble - na"}, // hrTreble
    {"Bass", "Bass - na"},     // hrBass
    {nullptr},                 // hrNormalize
    {"Mute"},                  // hrMute
    {"Volume/Bal"},            // hrDial
};

static_assert(std::size(FullHintTexts) == HitRegionCount);
static_assert(std::size(FreeHintTexts) == HitRegionCount);

} // namespace window
