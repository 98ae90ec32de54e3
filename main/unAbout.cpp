/*
 * Fits the shared about frame to the full edition: the constructor places the texts, gives two of
 * them a link look and connects their clicks to the frame's web site and e-mail handlers. The one
 * button added here opens the help through the application.
 */
#include "main/unAbout.h"

#include "assets/AboutSettings.h"
#include "platform/shell/HelpViewer.h"
#include "platform/shell/MailUrl.h"
#include "window/AboutLayouts.h"
#include "window/ProgramTexts.h"

#include <string>

namespace unAbout {

TfmAbout::TfmAbout(vcl::TApplication& application)
    : TAboutFrame(application, window::FullAboutLayout, ProductLine) {
    StaticText1.SetAlignment(vcl::TAlignment::taCenter);
    StaticText2.SetAlignment(vcl::TAlignment::taCenter);
    StaticText7.SetCaption("Internet: ");
    StaticText3.SetBounds(104, 146, 125, 17);
    StaticText3.SetCaption(shell::AddressForDisplay(assets::WebSite));
    StaticText3.SetLinkLook(true);
    StaticText3.OnClick = [this] { btWebSiteClick(); };
    StaticText8.SetCaption("E-mail:");
    StaticText4.SetBounds(93, 162, 136, 17);
    StaticText4.SetCaption(std::string(assets::SupportMail));
    StaticText4.SetLinkLook(true);
    StaticText4.OnClick = [this] { btEmailClick(); };
    Bevel1.SetBounds(12, 182, 260, 9);
    btAcknowledgments.SetBounds(201, 232, 75, 25);
    btAcknowledgments.OnClick = [this] { btAcknowledgmentsClick(); };
    // The frame's two buttons are hidden because the links above call the same handlers.
    btWebSite.SetVisible(false);
    btEmail.SetVisible(false);
    // OK comes first in the tab order, then the help button.
    btOk.SetTabOrder(0);
    btAcknowledgments.SetTabOrder(1);
}

void TfmAbout::btAcknowledgmentsClick() {
    // The help's contents, as the main menu's "Help" asks for them.
    FApplication.HelpCommand(shell::HELP_CONTENTS, window::HelpContentsData);
}

} // namespace unAbout
