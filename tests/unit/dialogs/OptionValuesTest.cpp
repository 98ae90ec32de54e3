// The options dialog's value: what goes in comes out, field by field, and
// what the dialog's own rules change on the way (the idle range, a tray
// design it does not have, a sound card that is not there now).

#include "OptionsFixture.h"

#include "platform/vcl/ComboBox.h"
#include "platform/vcl/DialogForm.h"

#include <gtest/gtest.h>

namespace {

using unOptions::TOptionValues;

// Every field away from its default, and each boolean unlike its
// neighbours, so that two crossed wires cannot hide each other.
TOptionValues Unusual() {
    // Booleans not assigned below keep the value TOptionValues gives them. They are covered all
    // the same, since the round trip turns over each field listed in Booleans().
    TOptionValues v;
    v.Scheme.Name = "Dusk";
    v.Scheme.Colours.FGradientType = window::gtCorner;
    // The bytes of the eight colours count up from 0x01 to 0x18 without a repeat, so two swapped
    // colours, or two swapped bytes within one colour, cannot compare equal.
    v.Scheme.Colours.FBkgColor = 0x010203;
    v.Scheme.Colours.FPresetsColor = 0x040506;
    v.Scheme.Colours.FSliderColor = 0x070809;
    v.Scheme.Colours.FHighColor = 0x0A0B0C;
    v.Scheme.Colours.FMidColor = 0x0D0E0F;
    v.Scheme.Colours.FLowColor = 0x101112;
    v.Scheme.Colours.FIndicatorBkgColor = 0x131415;
    v.Scheme.Colours.FIndicatorFrgColor = 0x161718;
    v.Scheme.TrayIconOriginal = 2;
    v.Scheme.TrayIconMuted = 3;
    // Inside the range of 1 to 30 that the dialog holds it to, so it must come back as it went in.
    v.IdleTime = 17;
    v.LaunchPath = "/usr/bin/pavucontrol";
    v.LaunchName = "Levels";
    v.GlobalHotkeys = true;
    v.AlwaysOnTop = true;
    v.HideIfNotInUse = true;
    v.ShowTooltips = true;
    v.Reverse = true;
    v.NormalizeTreble = true;
    v.NormalizeVolume = true;
    v.MediaKeys = true;
    v.SoundCard = "USB Audio";
    // An empty name between filled ones must keep its place: were it dropped, "Film" would move up
    // to the second preset.
    v.PresetNames = {"Night", "", "Film", "Music"};
    v.ShowPresetIcons = {true, false, false, true};
    return v;
}

// Each boolean turned over alone, the others as in Unusual().
std::vector<std::pair<const char*, bool TOptionValues::*>> Booleans() {
    // Member pointers let one loop turn over any of the fields, with the name beside it for the
    // failure trace. A boolean added to TOptionValues gets its turn only when it is entered here.
    return {{"GlobalHotkeys", &TOptionValues::GlobalHotkeys},
            {"IdleMinimize", &TOptionValues::IdleMinimize},
            {"AlwaysOnTop", &TOptionValues::AlwaysOnTop},
            {"TrayAdjust", &TOptionValues::TrayAdjust},
            {"HideIfNotInUse", &TOptionValues::HideIfNotInUse},
            {"MinimizeInTray", &TOptionValues::MinimizeInTray},
            {"ShowTooltips", &TOptionValues::ShowTooltips},
            {"DoubleClickMute", &TOptionValues::DoubleClickMute},
            {"Reverse", &TOptionValues::Reverse},
            {"NormalizeBass", &TOptionValues::NormalizeBass},
            {"NormalizeTreble", &TOptionValues::NormalizeTreble},
            {"NormalizeBalance", &TOptionValues::NormalizeBalance},
            {"NormalizeVolume", &TOptionValues::NormalizeVolume},
            {"StorePosition", &TOptionValues::StorePosition},
            {"MediaKeys", &TOptionValues::MediaKeys}};
}

// One dialog serves all the round trips, so SetValues must also undo the pass before it:
// GlobalHotkeys, off in the first pass, has to be on again in the second.
TEST(OptionValues, WhatGoesInComesOutWithEachBooleanOnItsOwnControl) {
    dialogstest::OptionsDialog options;
    options.Dialog.SetSoundCards({"Built-in Audio", "USB Audio"});
    options.Dialog.SetValues(Unusual());
    EXPECT_EQ(options.Dialog.Values(), Unusual());
    for (const auto& [name, field] : Booleans()) {
        SCOPED_TRACE(name);
        // A fresh copy for each pass, so that exactly one boolean differs from Unusual() and the
        // failing name points at its control.
        TOptionValues turned = Unusual();
        turned.*field = !(turned.*field);
        options.Dialog.SetValues(turned);
        EXPECT_EQ(options.Dialog.Values(), turned);
    }
}

// Each case alters Unusual() with Change, and Expect then alters a copy of that input into the
// wanted result. IdleTime 45 must come back as 30 and 0 as 1, while every other field has to come
// back as it went in.
TEST(OptionValues, TheDialogsOwnRulesShapeWhatComesOut) {
    const struct {
        const char* Case;
        void (*Change)(TOptionValues&);
        void (*Expect)(TOptionValues&);
    } cases[] = {
        {"idle seconds above the range", [](TOptionValues& v) { v.IdleTime = 45; },
         [](TOptionValues& v) { v.IdleTime = 30; }},
        {"idle seconds below the range", [](TOptionValues& v) { v.IdleTime = 0; },
         [](TOptionValues& v) { v.IdleTime = 1; }},
        {"a tray design it does not have", [](TOptionValues& v) { v.Scheme.TrayIconMuted = 9; },
         [](TOptionValues& v) { v.Scheme.TrayIconMuted = 0; }},
        {"a gradient it does not have",
         [](TOptionValues& v) { v.Scheme.Colours.FGradientType = 7; },
         [](TOptionValues& v) { v.Scheme.Colours.FGradientType = window::gtRadial; }},
        {"the default sound card", [](TOptionValues& v) { v.SoundCard.clear(); },
         [](TOptionValues&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // A new dialog for each case, so a value left from the case before cannot pass for the
        // result of a rule.
        dialogstest::OptionsDialog options;
        options.Dialog.SetSoundCards({"USB Audio"});
        TOptionValues in = Unusual();
        c.Change(in);
        options.Dialog.SetValues(in);
        // Copied after Change has run, so a case whose Expect does nothing, as for the default
        // sound card, demands its changed input back.
        TOptionValues expected = in;
        c.Expect(expected);
        EXPECT_EQ(options.Dialog.Values(), expected);
    }
}

TEST(OptionValues, ACardThatIsNotThereNowIsOfferedAndKept) {
    dialogstest::OptionsDialog options;
    options.Dialog.SetSoundCards({"Built-in Audio"});
    options.Dialog.SetValues(Unusual());
    auto* list = options.Dialog.Form().Find<vcl::TComboBox>("cbSoundCard");
    ASSERT_TRUE(list);
    // "Default" leads the list though SetSoundCards never named it, then come the cards given, and
    // the missing card the values ask for is added last.
    EXPECT_EQ(list->Items(), (std::vector<std::string>{"Default", "Built-in Audio", "USB Audio"}));
    EXPECT_EQ(options.Dialog.Values().SoundCard, "USB Audio");
}

} // namespace
