#include "free/unAbout.h"

#include "assets/AboutSettings.h"
#include "assets/Logo.h"
#include "platform/shell/HelpViewer.h"
#include "platform/shell/MailUrl.h"
#include "platform/vcl/Dialogs.h"
#include "window/MakerLinks.h"

#include <string>

namespace korvanefree::unAbout {

TfmAbout::TfmAbout(vcl::TApplication& application) : FApplication(application) {
    fmAbout.SetCaption("About Korvane Free");
    fmAbout.SetClientSize(388, 189);
    Bevel2.SetBounds(8, 8, 373, 173);
    Image2.SetBounds(12, 12, 260, 81);
    Image2.SetPicture(assets::Logo());
    StaticText1.SetBounds(12, 96, 134, 17);
    StaticText1.SetCaption(ProductLine);
    StaticText2.SetBounds(12, 112, 177, 17);
    StaticText2.SetCaption(std::string(assets::MakerLine));
    StaticText7.SetBounds(12, 144, 177, 17);
    StaticText7.SetCaption("Internet: " + shell::AddressForDisplay(assets::WebSite));
    StaticText8.SetBounds(12, 160, 177, 17);
    StaticText8.SetCaption("E-mail: " + std::string(assets::SupportMail));
    btOk.SetBounds(276, 12, 101, 26);
    btOk.SetDefault(true);
    btOk.SetModalResult(vcl::TModalResult::mrOk);
    btOk.OnClick = [this] { btOkClick(); };
    btRegister.SetBounds(276, 40, 101, 26);
    btRegister.OnClick = [this] { btRegisterClick(); };
    btAcknowledgments.SetBounds(276, 68, 101, 26);
    btAcknowledgments.OnClick = [this] { btAcknowledgmentsClick(); };
    btLicense.SetBounds(276, 96, 101, 26);
    btLicense.OnClick = [this] { btLicenseClick(); };
    btWebSite.SetBounds(276, 124, 101, 26);
    btWebSite.OnClick = [this] { btWebSiteClick(); };
    btEmail.SetBounds(276, 152, 101, 26);
    btEmail.OnClick = [this] { btEmailClick(); };
    int order = 0;
    for (vcl::TButton* button :
         {&btOk, &btAcknowledgments, &btLicense, &btRegister, &btWebSite, &btEmail})
        button->SetTabOrder(order++);
}

vcl::TModalResult TfmAbout::ShowModal() {
    return fmAbout.ShowModal();
}

// The OK result closes the box; nothing else is to do.
void TfmAbout::btOkClick() {}

void TfmAbout::btRegisterClick() {
    FApplication.HelpCommand(shell::HELP_CONTEXT, WhyFreeTopic);
}

void TfmAbout::btAcknowledgmentsClick() {
    FApplication.HelpCommand(shell::HELP_CONTEXT, AcknowledgmentsTopic);
}

void TfmAbout::btLicenseClick() {
    FApplication.HelpCommand(shell::HELP_CONTEXT, LicenseTopic);
}

void TfmAbout::btWebSiteClick() {
    window::OpenWebSite();
}

void TfmAbout::btEmailClick() {
    window::OpenSupportMail();
}

} // namespace korvanefree::unAbout
