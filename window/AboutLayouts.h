#pragma once
// Where each edition's about box puts the frame's parts (left, top, width,
// height), and what it is called.

#include "AboutFrame.h"

namespace window {

// The full edition's link buttons stand hidden under the logo: its texts
// are the links.
constexpr TAboutLayout FullAboutLayout{.Caption = "About Korvane",
                                       .ClientWidth = 284,
                                       .ClientHeight = 265,
                                       .Bevel2 = {8, 8, 268, 216},
                                       .Image2 = {12, 12, 260, 81},
                                       .StaticText1 = {91, 98, 101, 17},
                                       .StaticText2 = {53, 114, 177, 17},
                                       .StaticText7 = {57, 146, 46, 17},
                                       .StaticText8 = {57, 162, 35, 17},
                                       .btOk = {41, 232, 75, 25},
                                       .btWebSite = {16, 16, 101, 26},
                                       .btEmail = {120, 16, 101, 26}};

constexpr TAboutLayout FreeAboutLayout{.Caption = "About Korvane Free",
                                       .ClientWidth = 388,
                                       .ClientHeight = 189,
                                       .Bevel2 = {8, 8, 373, 173},
                                       .Image2 = {12, 12, 260, 81},
                                       .StaticText1 = {12, 96, 134, 17},
                                       .StaticText2 = {12, 112, 177, 17},
                                       .StaticText7 = {12, 144, 177, 17},
                                       .StaticText8 = {12, 160, 177, 17},
                                       .btOk = {276, 12, 101, 26},
                                       .btWebSite = {276, 124, 101, 26},
                                       .btEmail = {276, 152, 101, 26}};

} // namespace window
