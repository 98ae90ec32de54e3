// Every dialog the programs show, read as its user sees it: the three pages
// of the options dialog, both about boxes and the message boxes. Run at the
// screen's own scale and at twice (the test's second run).

#include "LayoutCheck.h"
#include "OptionsFixture.h"

#include "free/unAbout.h"
#include "main/unAbout.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "window/ProgramTexts.h"

#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

using layoutcheck::LayoutFaults;
using layoutcheck::TOverlaps;

QWidget& WidgetOf(vcl::TControl& control) {
    return *static_cast<QWidget*>(control.Handle());
}

std::string Listed(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text;
}

// A frame drawn around the controls it surrounds overlaps each of them.
TOverlaps Surrounding(const std::string& frame, const std::vector<std::string>& inside) {
    TOverlaps pairs;
    for (const std::string& name : inside)
        pairs.insert({frame, name});
    return pairs;
}

TEST(DialogLayout, EveryPageOfTheOptionsDialogFitsItsCaptions) {
    dialogstest::OptionsDialog options;
    vcl::TDialogForm& form = options.Dialog.Form();
    form.Show();
    // The font the layout was measured in, which the package depends on.
    EXPECT_EQ(QFontInfo(WidgetOf(form).font()).family().toStdString(), "DejaVu Sans Condensed");
    auto* pages = form.Find<vcl::TPageControl>("pcOptions");
    ASSERT_TRUE(pages);
    for (int page = 0; page < pages->PageCount(); ++page) {
        SCOPED_TRACE(pages->Page(page)->Caption());
        pages->SetActivePageIndex(page);
        const std::vector<std::string> faults = LayoutFaults(WidgetOf(form));
        EXPECT_TRUE(faults.empty()) << Listed(faults);
    }
    form.Close();
}

// The described places of the full edition's box touch by a pixel where
// one line of text stands over the next.
const TOverlaps FullAboutTouching = [] {
    TOverlaps pairs =
        Surrounding("Bevel2", {"Bevel1", "Image2", "StaticText1", "StaticText2", "StaticText7",
                               "StaticText3", "StaticText8", "StaticText4"});
    pairs.insert({{"StaticText1", "StaticText2"},
                  {"StaticText7", "StaticText8"},
                  {"StaticText7", "StaticText4"},
                  {"StaticText3", "StaticText4"}});
    return pairs;
}();

const TOverlaps FreeAboutTouching = [] {
    TOverlaps pairs = Surrounding(
        "Bevel2", {"Image2", "StaticText1", "StaticText2", "StaticText7", "StaticText8", "btOk",
                   "btRegister", "btAcknowledgments", "btLicense", "btWebSite", "btEmail"});
    pairs.insert({{"StaticText1", "StaticText2"}, {"StaticText7", "StaticText8"}});
    return pairs;
}();

template <class TBox> void ExpectAboutBoxFits(const TOverlaps& touching) {
    TBox box(*vcl::TApplication::Instance());
    box.Form().Show();
    const std::vector<std::string> faults = LayoutFaults(WidgetOf(box.Form()), touching);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
    box.Form().Close();
}

TEST(DialogLayout, TheFullEditionsAboutBoxFitsItsCaptions) {
    ExpectAboutBoxFits<unAbout::TfmAbout>(FullAboutTouching);
}

TEST(DialogLayout, TheFreeEditionsAboutBoxFitsItsCaptions) {
    ExpectAboutBoxFits<korvanefree::unAbout::TfmAbout>(FreeAboutTouching);
}

// The box shown for a message, checked while it is up and then answered.
std::vector<std::string> FaultsOfMessageBox(const vcl::TMessage& message) {
    std::optional<std::vector<std::string>> faults;
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                faults = LayoutFaults(*box);
                box->done(QMessageBox::Ok);
            }
    });
    vcl::MessageBox(message.Text, message.Caption, message.Kind, message.Buttons);
    return faults.value_or(std::vector<std::string>{"no message box came up"});
}

TEST(DialogLayout, MessageBoxesFitTheirTexts) {
    const std::string br = window::LineBreak;
    const vcl::TMessage messages[] = {
        {window::NoSoundCardMessage, "Korvane"},
        {"KRVHOOK.dll not found" + br + "Hotkeys disabled", "Korvane"},
        {"Can't execute default browser", "Warning", vcl::TMessageKind::Warning},
        {"Can't execute SNDVOL32.EXE" + br + "The specified file was not found.", "Information"},
        {"Failed to set data for 'FAlwaysOnTop'", "Korvane", vcl::TMessageKind::Error},
        {"Cannot open the color scheme file", "Options", vcl::TMessageKind::Warning,
         vcl::TMessageButtons::OkCancel},
    };
    for (const vcl::TMessage& message : messages) {
        SCOPED_TRACE(message.Text);
        const std::vector<std::string> faults = FaultsOfMessageBox(message);
        EXPECT_TRUE(faults.empty()) << Listed(faults);
    }
}

} // namespace
