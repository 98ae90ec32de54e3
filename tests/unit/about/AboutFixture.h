#pragma once
// What the about-box tests share: the box shown without waiting, fake
// programs on PATH in place of the desktop's opener, the messages and help
// requests it makes, and the checks of its design by control name.

#include "../shell/FakePrograms.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/StaticText.h"
#include "platform/vcl/VirtualKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace abouttest {

using shelltest::fs::path;

// One control of a design: its name, place and text (none to skip the
// text), and whether it shows.
struct TDesignCase {
    std::string Name;
    vcl::TBounds Place;
    std::optional<std::string> Caption;
    bool Visible = true;
};

inline std::optional<std::string> CaptionOf(const vcl::TControl& control) {
    if (const auto* text = dynamic_cast<const vcl::TStaticText*>(&control)) return text->Caption();
    if (const auto* button = dynamic_cast<const vcl::TButton*>(&control)) return button->Caption();
    return std::nullopt;
}

// The controls Tab visits from the opening focus, until it comes back.
inline std::vector<std::string> TabWalk(vcl::TDialogForm& form) {
    std::vector<std::string> names;
    for (int step = 0; step < 20; ++step) {
        std::string focused;
        for (const vcl::TControl* control : form.AllControls())
            if (control->Focused()) focused = control->Name();
        if (!names.empty() && focused == names.front()) break;
        names.push_back(focused);
        form.PressKey(vcl::VK_TAB);
    }
    return names;
}

// The box of either edition, shown without waiting; the messages it shows
// and the help it asks for are recorded, not shown.
template <class TBox> class AboutTest : public shelltest::FakeProgramsTest {
protected:
    AboutTest() {
        vcl::SetMessageResponder([this](const vcl::TMessage& message) {
            Messages.push_back(message);
            return vcl::TModalResult::mrOk;
        });
        Application().OnHelp = [this](int command, int data) {
            HelpRequests.emplace_back(command, data);
            return true;
        };
        Box.Form().Show();
    }
    ~AboutTest() override {
        Box.Form().Close();
        vcl::SetMessageResponder({});
        Application().OnHelp = nullptr;
    }
    static vcl::TApplication& Application() { return *vcl::TApplication::Instance(); }

    vcl::TControl& Control(const std::string& name) {
        vcl::TControl* control = Box.Form().FindControl(name);
        if (!control) throw std::runtime_error("no control " + name);
        return *control;
    }
    void Click(const std::string& name) {
        if (auto* button = dynamic_cast<vcl::TButton*>(&Control(name))) button->Click();
        if (auto* text = dynamic_cast<vcl::TStaticText*>(&Control(name))) text->Click();
    }
    void ExpectDesign(const std::vector<TDesignCase>& design) {
        for (const TDesignCase& expected : design) {
            SCOPED_TRACE(expected.Name);
            const vcl::TControl& control = Control(expected.Name);
            EXPECT_EQ(control.Bounds(), expected.Place);
            EXPECT_EQ(control.Visible(), expected.Visible);
            // A picture fills its place exactly.
            if (const auto* image = dynamic_cast<const vcl::TImage*>(&control)) {
                EXPECT_EQ(image->Picture().Width(), expected.Place.Width);
                EXPECT_EQ(image->Picture().Height(), expected.Place.Height);
            }
            if (expected.Caption) {
                EXPECT_EQ(CaptionOf(control), expected.Caption);
            }
        }
    }
    // The one warning shown, and that the box stayed open.
    void ExpectWarning(const std::string& text) {
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, text);
        EXPECT_EQ(Messages[0].Kind, vcl::TMessageKind::Warning);
        EXPECT_EQ(Messages[0].Buttons, vcl::TMessageButtons::Ok);
        EXPECT_TRUE(Box.Form().Showing());
    }
    // What the desktop's opener was given, and that nothing was shown.
    void ExpectOpened(const path& opener, const std::string& address) {
        const std::optional<shelltest::TRun> run = Fakes.WaitForRun(opener);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->Arguments, shelltest::Words{address});
        EXPECT_TRUE(Messages.empty());
        EXPECT_TRUE(Box.Form().Showing());
    }

    TBox Box{Application()};
    std::vector<vcl::TMessage> Messages;
    std::vector<std::pair<int, int>> HelpRequests;
};

} // namespace abouttest
