/*
 * Fills the shared about frame with this edition's texts and adds three buttons to it. Each added
 * button passes its own topic number to the application's help, so the dialog holds no help text
 * itself.
 */
#include "free/unAbout.h"

#include "assets/AboutSettings.h"
#include "platform/shell/HelpViewer.h"
#include "platform/shell/MailUrl.h"
#include "window/AboutLayouts.h"

#include <string>

namespace korvanefree::unAbout {

TfmAbout::TfmAbout(vcl::TApplication& application)
    : TAboutFrame(application, window::FreeAboutLayout, ProductLine) {
    StaticText7.SetCaption("Internet: " + shell::AddressForDisplay(assets::WebSite));
    StaticText8.SetCaption("E-mail: " + std::string(assets::SupportMail));
    btRegister.SetBounds(276, 40, 101, 26);
    btRegister.OnClick = [this] { btRegisterClick(); };
    btAcknowledgments.SetBounds(276, 68, 101, 26);
    btAcknowledgments.OnClick = [this] { btAcknowledgmentsClick(); };
    btLicense.SetBounds(276, 96, 101, 26);
    btLicense.OnClick = [this] { btLicenseClick(); };
    // Tab order follows this list, not the layout: btOk gets 0 and btRegister 3, although
    // btRegister sits above the other two added buttons.
    int order = 0;
    for (vcl::TButton* button :
         {&btOk, &btAcknowledgments, &btLicense, &btRegister, &btWebSite, &btEmail})
        button->SetTabOrder(order++);
}

void TfmAbout::btRegisterClick() {
    FApplication.HelpCommand(shell::HELP_CONTEXT, WhyFreeTopic);
}

void TfmAbout::btAcknowledgmentsClick() {
    FApplication.HelpCommand(shell::HELP_CONTEXT, AcknowledgmentsTopic);
}

void TfmAbout::btLicenseClick() {
    FApplication.HelpCommand(shell::HELP_CONTEXT, LicenseTopic);
}

} // namespace korvanefree::unAbout
