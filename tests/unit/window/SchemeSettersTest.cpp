// The nine scheme setters: the current value changes nothing and writes
// nothing; a new value leaves the picture a fresh composition would show,
// repaints as often as its redraw asks and is stored under its name.

#include "window/SchemeSetters.h"
#include "DisplayFixture.h"

#include <functional>
#include <map>
#include <string>

namespace skintest {
namespace {

// One row per setter. Set and Get bring the gradient byte and the colours to the same 32-bit type,
// so the two parameterised tests below can run unchanged for all nine.
struct TSetterCase {
    const char* Name; // the settings value, and the case's name
    std::function<void(TSchemeSetters&, std::int32_t)> Set;
    std::function<std::int32_t(const TColourScheme&)> Get;
    // Must differ from the value the scheme starts with, or the setter takes it for the current
    // one and stores nothing.
    std::int32_t NewValue;
    int Repaints;     // how often the new value repaints the window
    bool ShowsAtOnce; // false: the indicator shows it at its next tick
};

// Every value the setters store, by name, in the order stored.
class TRecordingStore final : public TSettingsStore {
public:
    // Appends instead of overwriting, so a value stored twice or under a second name shows up as
    // an extra entry.
    void WriteColorsInteger(std::string_view name, std::int32_t value) override {
        Stored.emplace_back(std::string(name), value);
    }
    std::vector<std::pair<std::string, std::int32_t>> Stored;
};

class SchemeSetterBase : public ::testing::Test {
protected:
    SchemeSetterBase() {
        Rig.Display.ComposeDisplay();
        // Forgets the repaints and tray pictures that composing asked for, so the tests count from
        // zero.
        Rig.Host = {};
    }

    TDisplayRig Rig;
    TRecordingStore Store;
    bool StoreModeArmed = false;
    // Declared last because members are initialised in order of declaration and this one is built
    // from the others. The lambda reads StoreModeArmed when it is called, so a test may still set
    // it after construction.
    TSchemeSetters Setters{Rig.Skin, Rig.Display, Store, [this] { return StoreModeArmed; }};
};

class SchemeSetter : public SchemeSetterBase, public ::testing::WithParamInterface<TSetterCase> {};

TEST_P(SchemeSetter, DoesNothingAtAllForTheCurrentValue) {
    const TSetterCase& c = GetParam();
    const gfx::TBitmap before = Rig.Display.Buffer();
    // A marker: a redraw would put the idle text back, so finding "DRAG" afterwards shows that the
    // indicator was left alone too.
    Rig.Display.SetIndicatorText("Drag");
    c.Set(Setters, c.Get(Rig.Skin.Scheme()));
    EXPECT_EQ(DifferingArea(before, Rig.Display.Buffer()), gfx::TRect{});
    EXPECT_EQ(Rig.Host.Repaints, 0);
    EXPECT_TRUE(Rig.Host.TrayIcons.empty());
    EXPECT_EQ(Rig.Display.IndicatorText(), "DRAG");
    EXPECT_TRUE(Store.Stored.empty()) << "nothing stored";
}

TEST_P(SchemeSetter, RedrawsWhatDependsOnTheValueAndStoresIt) {
    const TSetterCase& c = GetParam();
    const gfx::TBitmap before = Rig.Display.Buffer();
    Rig.Display.SetIndicatorText("Drag");
    c.Set(Setters, c.NewValue);
    EXPECT_EQ(c.Get(Rig.Skin.Scheme()), c.NewValue);
    // Exactly one entry is expected, so storing a neighbouring value as well would fail here.
    const std::vector<std::pair<std::string, std::int32_t>> stored{{c.Name, c.NewValue}};
    EXPECT_EQ(Store.Stored, stored);
    EXPECT_EQ(Rig.Host.Repaints, c.Repaints);
    if (c.ShowsAtOnce) {
        EXPECT_NE(DifferingArea(before, Rig.Display.Buffer()), gfx::TRect{});
        // Comparing with a full composition catches a part that depends on the value but was left
        // in its old colours.
        EXPECT_EQ(DifferingArea(Rig.Display.Buffer(), Rig.FreshComposition()), gfx::TRect{});
    } else {
        // For the indicator's colours the picture must stay as it was until the next tick. Only
        // the text has changed by now.
        EXPECT_EQ(DifferingArea(before, Rig.Display.Buffer()), gfx::TRect{});
        EXPECT_EQ(Rig.Display.IndicatorText(), "KORVANE") << "back to the idle text";
    }
    // The knobs' save-unders still hold what lies under them.
    Rig.SetVolume(0, FullScale);
    Rig.SetTone(mcTreble, 0);
    // Moving a knob puts back the pixels saved from under it. If a setter left an old save in
    // place, a patch in the old colours would appear where the knob was, and the comparison below
    // would find it.
    Rig.MoveKnobsToMixer();
    EXPECT_EQ(DifferingArea(Rig.Display.Buffer(), Rig.FreshComposition()), gfx::TRect{});
}

// Serves as the new value in all eight colour rows, so it has to differ from each colour of the
// starting scheme.
const gfx::TColor Teal = gfx::RGB(0, 128, 128);

// The last argument turns each row's name into part of the test's name. GoogleTest requires those
// names to be unique and made of letters, digits and underscores, so Name has to stay both a
// settings name and a valid test name.
INSTANTIATE_TEST_SUITE_P(
    Setters, SchemeSetter,
    ::testing::Values(
        TSetterCase{"FGradientType",
                    [](TSchemeSetters& s, std::int32_t v) {
                        s.SetGradientType(static_cast<std::uint8_t>(v));
                    },
                    [](const TColourScheme& s) { return std::int32_t{s.FGradientType}; }, gtCorner,
                    1, true},
        TSetterCase{"FBkgColor", [](TSchemeSetters& s, std::int32_t v) { s.SetBkgColor(v); },
                    [](const TColourScheme& s) { return s.FBkgColor; }, Teal, 1, true},
        TSetterCase{"FPresetsColor",
                    [](TSchemeSetters& s, std::int32_t v) { s.SetPresetsColor(v); },
                    [](const TColourScheme& s) { return s.FPresetsColor; }, Teal, 1, true},
        TSetterCase{"FSliderColor", [](TSchemeSetters& s, std::int32_t v) { s.SetSliderColor(v); },
                    [](const TColourScheme& s) { return s.FSliderColor; }, Teal, 1, true},
        TSetterCase{"FHighColor", [](TSchemeSetters& s, std::int32_t v) { s.SetHighColor(v); },
                    [](const TColourScheme& s) { return s.FHighColor; }, Teal, 1, true},
        TSetterCase{"FMidColor", [](TSchemeSetters& s, std::int32_t v) { s.SetMidColor(v); },
                    [](const TColourScheme& s) { return s.FMidColor; }, Teal, 1, true},
        TSetterCase{"FLowColor", [](TSchemeSetters& s, std::int32_t v) { s.SetLowColor(v); },
                    [](const TColourScheme& s) { return s.FLowColor; }, Teal, 1, true},
        TSetterCase{"FIndicatorBkgColor",
                    [](TSchemeSetters& s, std::int32_t v) { s.SetIndicatorBkgColor(v); },
                    [](const TColourScheme& s) { return s.FIndicatorBkgColor; }, Teal, 0, false},
        TSetterCase{"FIndicatorFrgColor",
                    [](TSchemeSetters& s, std::int32_t v) { s.SetIndicatorFrgColor(v); },
                    [](const TColourScheme& s) { return s.FIndicatorFrgColor; }, Teal, 0, false}),
    [](const ::testing::TestParamInfo<TSetterCase>& info) { return info.param.Name; });

class SchemeSetterView : public SchemeSetterBase {};

TEST_F(SchemeSetterView, TheStoreButtonStaysPressedWhileStoreModeIsArmed) {
    StoreModeArmed = true;
    Setters.SetPresetsColor(Teal);
    // The first cell of the second row of the button picture: 14 by 10 pixels starting at Y 10,
    // the same size as the button's place cut from the window.
    const gfx::TRect pressedStore = {0, 10, 14, 20};
    EXPECT_TRUE(Crop(Rig.Display.Buffer(), {5, 28, 19, 38}) ==
                Crop(Rig.Skin.Pictures().imPresets, pressedStore));
}

TEST_F(SchemeSetterView, TheIndicatorShowsItsNewColoursAtTheNextTick) {
    Setters.SetIndicatorBkgColor(Teal);
    Setters.SetIndicatorFrgColor(gfx::clWhite);
    // One tick is enough for both changes: paper and ink are checked together after it.
    Rig.Display.IndicatorTick();
    EXPECT_EQ(Rig.Display.Buffer().Pixel(6, 15), Teal);
    EXPECT_TRUE(IndicatorShows(Rig.Display.Buffer(), Rig.Skin.Pictures().imCharset, "KORVANE"));
    EXPECT_EQ(Rig.Skin.Pictures().imCharset.Pixel(6, 1), gfx::clWhite); // the stroke of "!"
}

} // namespace
} // namespace skintest
