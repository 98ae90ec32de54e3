#pragma once
// The free edition's about box: the product and its version, the maker, the
// web site and mail address as text, and buttons for them and the help
// topics of this edition.

#include "platform/vcl/Application.h"
#include "platform/vcl/Bevel.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/StaticText.h"

namespace korvanefree::unAbout {

// The version comes from the build, which --version shares.
inline constexpr char ProductLine[] = "Korvane Free " KORVANE_FREE_VERSION;

// The help topics the buttons open.
inline constexpr int AcknowledgmentsTopic = 90;
inline constexpr int WhyFreeTopic = 100;
inline constexpr int LicenseTopic = 110;

class TfmAbout {
public:
    explicit TfmAbout(vcl::TApplication& application);

    vcl::TModalResult ShowModal();
    // The form itself: tests show it without waiting, find its controls by
    // name and close it.
    vcl::TDialogForm& Form() { return fmAbout; }

    void btOkClick();
    void btRegisterClick();
    void btAcknowledgmentsClick();
    void btLicenseClick();
    void btWebSiteClick();
    void btEmailClick();

private:
    vcl::TApplication& FApplication;
    vcl::TDialogForm fmAbout{"fmAbout"};
    vcl::TBevel Bevel2{fmAbout, "Bevel2", vcl::TBevelShape::bsFrame};
    vcl::TImage Image2{fmAbout, "Image2"};
    vcl::TStaticText StaticText1{fmAbout, "StaticText1"};
    vcl::TStaticText StaticText2{fmAbout, "StaticText2"};
    vcl::TStaticText StaticText7{fmAbout, "StaticText7"};
    vcl::TStaticText StaticText8{fmAbout, "StaticText8"};
    vcl::TButton btOk{fmAbout, "btOk", "OK"};
    vcl::TButton btRegister{fmAbout, "btRegister", "Why &Free?"};
    vcl::TButton btAcknowledgments{fmAbout, "btAcknowledgments", "&Acknowledgments "};
    vcl::TButton btLicense{fmAbout, "btLicense", "&License"};
    vcl::TButton btWebSite{fmAbout, "btWebSite", "&Web Site"};
    vcl::TButton btEmail{fmAbout, "btEmail", "&E-mail"};
};

} // namespace korvanefree::unAbout
