#include "main/unAbout.h"

#include "assets/AboutSettings.h"
#include "assets/Logo.h"
#include "platform/shell/HelpViewer.h"
#include "platform/shell/MailUrl.h"
#include "platform/vcl/Dialogs.h"
#include "window/MakerLinks.h"

#include "window/ProgramTexts.h"

#include <string>

namespace unAbout {

TfmAbout::TfmAbout(vcl::TApplication& application) : FApplication(application) {
    fmAbout.SetCaption("About Korvane");
    fmAbout.SetClientSize(284, 265);
    Bevel2.SetBounds(8, 8, 268, 216);
    Image2.SetBounds(12, 12, 260, 81);
    Image2.SetPicture(assets::Logo());
    StaticText1.SetBounds(91, 98, 101, 17);
    StaticText1.SetAlignment(vcl::TAlignment::taCenter);
    StaticText1.SetCaption(ProductLine);
    StaticText2.SetBounds(53, 114, 177, 17);
    StaticText2.SetAlignment(vcl::TAlignment::taCenter);
    StaticText2.SetCaption(std::string(assets::MakerLine));
    StaticText7.SetBounds(57, 146, 46, 17);
    StaticText7.SetCaption("Internet: ");
    StaticText3.SetBounds(104, 146, 125, 17);
    StaticText3.SetCaption(shell::AddressForDisplay(assets::WebSite));
    StaticText3.SetLinkLook(true);
    StaticText3.OnClick = [this] { btWebSiteClick(); };
    StaticText8.SetBounds(57, 162, 35, 17);
    StaticText8.SetCaption("E-mail:");
    StaticText4.SetBounds(93, 162, 136, 17);
    StaticText4.SetCaption(std::string(assets::SupportMail));
    StaticText4.SetLinkLook(true);
    StaticText4.OnClick = [this] { btEmailClick(); };
    Bevel1.SetBounds(12, 182, 260, 9);
    btOk.SetBounds(41, 232, 75, 25);
    btOk.SetDefault(true);
    btOk.SetModalResult(vcl::TModalResult::mrOk);
    btOk.OnClick = [this] { btOkClick(); };
    btAcknowledgments.SetBounds(201, 232, 75, 25);
    btAcknowledgments.OnClick = [this] { btAcknowledgmentsClick(); };
    btWebSite.SetBounds(16, 16, 101, 26);
    btWebSite.SetVisible(false);
    btWebSite.OnClick = [this] { btWebSiteClick(); };
    btEmail.SetBounds(120, 16, 101, 26);
    btEmail.SetVisible(false);
    btEmail.OnClick = [this] { btEmailClick(); };
    btOk.SetTabOrder(0);
    btAcknowledgments.SetTabOrder(1);
}

vcl::TModalResult TfmAbout::ShowModal() {
    return fmAbout.ShowModal();
}

// The OK result closes the box; nothing else is to do.
void TfmAbout::btOkClick() {}

void TfmAbout::btWebSiteClick() {
    window::OpenWebSite();
}

void TfmAbout::btEmailClick() {
    window::OpenSupportMail();
}

void TfmAbout::btAcknowledgmentsClick() {
    // The help's contents, as the main menu's "Help" asks for them.
    FApplication.HelpCommand(shell::HELP_CONTENTS, window::HelpContentsData);
}

} // namespace unAbout
