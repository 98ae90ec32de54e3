#pragma once
// The full edition's about box: the shared frame with the web site and mail
// address as links, and the help.

#include "window/AboutFrame.h"

namespace unAbout {

// The version comes from the build, which the package and --version share.
inline constexpr char ProductLine[] = "Korvane \u2122 " KORVANE_PRODUCT_VERSION;

class TfmAbout : public window::TAboutFrame {
public:
    explicit TfmAbout(vcl::TApplication& application);

    void btAcknowledgmentsClick();

private:
    vcl::TBevel Bevel1{fmAbout, "Bevel1", vcl::TBevelShape::bsTopLine, vcl::TBevelStyle::bsRaised};
    vcl::TStaticText StaticText3{fmAbout, "StaticText3"};
    vcl::TStaticText StaticText4{fmAbout, "StaticText4"};
    vcl::TButton btAcknowledgments{fmAbout, "btAcknowledgments", "Help"};
};

} // namespace unAbout
