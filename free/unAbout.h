#pragma once
// The free edition's about box: the shared frame with the web site and mail
// address as text, and buttons for them and the help topics of this edition.

#include "window/AboutFrame.h"

namespace korvanefree::unAbout {

// The version comes from the build, which --version shares.
inline constexpr char ProductLine[] = "Korvane Free " KORVANE_FREE_VERSION;

// The help topics the buttons open.
inline constexpr int AcknowledgmentsTopic = 90;
inline constexpr int WhyFreeTopic = 100;
inline constexpr int LicenseTopic = 110;

class TfmAbout : public window::TAboutFrame {
public:
    explicit TfmAbout(vcl::TApplication& application);

    void btRegisterClick();
    void btAcknowledgmentsClick();
    void btLicenseClick();

private:
    vcl::TButton btRegister{fmAbout, "btRegister", "Why &Free?"};
    vcl::TButton btAcknowledgments{fmAbout, "btAcknowledgments", "&Acknowledgments "};
    vcl::TButton btLicense{fmAbout, "btLicense", "&License"};
};

} // namespace korvanefree::unAbout
