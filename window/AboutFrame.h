#pragma once
// What both editions' about boxes are made of: the dialog with its frame,
// the logo, the product and maker lines, the two texts for the web site and
// the mail address, OK and the link buttons. Each edition places them and
// adds its own controls.

#include "platform/vcl/Application.h"
#include "platform/vcl/Bevel.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/StaticText.h"

namespace window {

// A control's place in the box: left, top, width, height.
struct TControlBounds {
    int Left, Top, Width, Height;
};

// Where an edition puts the frame's parts, and what the box is called.
struct TAboutLayout {
    const char* Caption;
    int ClientWidth, ClientHeight;
    TControlBounds Bevel2, Image2, StaticText1, StaticText2, StaticText7, StaticText8;
    TControlBounds btOk, btWebSite, btEmail;
};

class TAboutFrame {
public:
    TAboutFrame(vcl::TApplication& application, const TAboutLayout& layout,
                const char* productLine);
    virtual ~TAboutFrame() = default;
    TAboutFrame(const TAboutFrame&) = delete;
    TAboutFrame& operator=(const TAboutFrame&) = delete;

    // Shows the box and returns once it is closed.
    vcl::TModalResult ShowModal();
    // The form itself: tests show it without waiting, find its controls by
    // name and close it.
    vcl::TDialogForm& Form() { return fmAbout; }

    void btOkClick();
    // The maker's web site and a new mail to the support address; a
    // failure is told in a warning and the box stays open.
    void btWebSiteClick();
    void btEmailClick();

protected:
    vcl::TApplication& FApplication;
    vcl::TDialogForm fmAbout{"fmAbout"};
    // The frame first: it lies under what it surrounds.
    vcl::TBevel Bevel2{fmAbout, "Bevel2", vcl::TBevelShape::bsFrame};
    vcl::TImage Image2{fmAbout, "Image2"};
    vcl::TStaticText StaticText1{fmAbout, "StaticText1"}; // the product line
    vcl::TStaticText StaticText2{fmAbout, "StaticText2"}; // the maker line
    vcl::TStaticText StaticText7{fmAbout, "StaticText7"}; // the web site
    vcl::TStaticText StaticText8{fmAbout, "StaticText8"}; // the mail address
    vcl::TButton btOk{fmAbout, "btOk", "OK"};
    vcl::TButton btWebSite{fmAbout, "btWebSite", "&Web Site"};
    vcl::TButton btEmail{fmAbout, "btEmail", "&E-mail"};
};

} // namespace window
