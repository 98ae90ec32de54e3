#pragma once
// The full edition's about box: the product and its version, the maker,
// the web site and mail address as links, and the help.

#include "platform/vcl/Application.h"
#include "platform/vcl/Bevel.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/StaticText.h"

namespace unAbout {

// The version comes from the build, which the package and --version share.
inline constexpr char ProductLine[] = "Korvane \u2122 " KORVANE_PRODUCT_VERSION;

class TfmAbout {
public:
    explicit TfmAbout(vcl::TApplication& application);

    // Shows the box and returns once it is closed.
    vcl::TModalResult ShowModal();
    // The form itself: tests show it without waiting, find its controls by
    // name and close it.
    vcl::TDialogForm& Form() { return fmAbout; }

    void btOkClick();
    void btWebSiteClick();
    void btEmailClick();
    void btAcknowledgmentsClick();

private:
    vcl::TApplication& FApplication;
    vcl::TDialogForm fmAbout{"fmAbout"};
    // The bevels first: they lie under what they surround.
    vcl::TBevel Bevel2{fmAbout, "Bevel2", vcl::TBevelShape::bsFrame};
    vcl::TBevel Bevel1{fmAbout, "Bevel1", vcl::TBevelShape::bsTopLine, vcl::TBevelStyle::bsRaised};
    vcl::TImage Image2{fmAbout, "Image2"};
    vcl::TStaticText StaticText1{fmAbout, "StaticText1"};
    vcl::TStaticText StaticText2{fmAbout, "StaticText2"};
    vcl::TStaticText StaticText7{fmAbout, "StaticText7"};
    vcl::TStaticText StaticText3{fmAbout, "StaticText3"};
    vcl::TStaticText StaticText8{fmAbout, "StaticText8"};
    vcl::TStaticText StaticText4{fmAbout, "StaticText4"};
    vcl::TButton btOk{fmAbout, "btOk", "OK"};
    vcl::TButton btAcknowledgments{fmAbout, "btAcknowledgments", "Help"};
    vcl::TButton btWebSite{fmAbout, "btWebSite", "&Web Site"};
    vcl::TButton btEmail{fmAbout, "btEmail", "&E-mail"};
};

} // namespace unAbout
