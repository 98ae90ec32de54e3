/*
 * Sets up the parts that both about boxes share: it sizes the dialog and places its controls from
 * the edition's layout, fills in the logo and the texts, and ties the buttons to their handlers.
 * The constructor does all of this, so the box is ready for ShowModal afterwards. The two link
 * buttons hand over to shared functions that open the web site and a mail.
 */
#include "AboutFrame.h"

#include "MakerLinks.h"
#include "assets/AboutSettings.h"
#include "assets/Logo.h"
#include "platform/vcl/Control.h"

#include <string>

namespace window {

namespace {

// The last two numbers are a width and a height, not a right and a bottom edge: {276, 12, 101, 26}
// ends at x = 377 and y = 38.
void Place(vcl::TControl& control, const TControlBounds& bounds) {
    control.SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

} // namespace

TAboutFrame::TAboutFrame(vcl::TApplication& application, const TAboutLayout& layout,
                         const char* productLine)
    : FApplication(application) {
    fmAbout.SetCaption(layout.Caption);
    fmAbout.SetClientSize(layout.ClientWidth, layout.ClientHeight);
    Place(Bevel2, layout.Bevel2);
    Place(Image2, layout.Image2);
    Place(StaticText1, layout.StaticText1);
    Place(StaticText2, layout.StaticText2);
    Place(StaticText7, layout.StaticText7);
    Place(StaticText8, layout.StaticText8);
    Place(btOk, layout.btOk);
    Place(btWebSite, layout.btWebSite);
    Place(btEmail, layout.btEmail);
    Image2.SetPicture(assets::Logo());
    StaticText1.SetCaption(productLine);
    StaticText2.SetCaption(std::string(assets::MakerLine));
    btOk.SetDefault(true);
    btOk.SetModalResult(vcl::TModalResult::mrOk);
    // The handlers keep a pointer to this object; copying is forbidden in the class, so no copy
    // can carry handlers that point at another box.
    btOk.OnClick = [this] { btOkClick(); };
    btWebSite.OnClick = [this] { btWebSiteClick(); };
    btEmail.OnClick = [this] { btEmailClick(); };
}

vcl::TModalResult TAboutFrame::ShowModal() {
    return fmAbout.ShowModal();
}

// The OK result closes the box; nothing else is to do.
void TAboutFrame::btOkClick() {}

void TAboutFrame::btWebSiteClick() {
    OpenWebSite();
}

void TAboutFrame::btEmailClick() {
    OpenSupportMail();
}

} // namespace window
