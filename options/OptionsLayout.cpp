// The options dialog's controls: where each stands, its help context, the
// tags that bind the colour buttons to their panels, and its events.

#include "unOptions.h"

#include "OptionsLayout.h"

#include "window/ColourScheme.h"
#include "window/Skin.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace unOptions {
namespace {

constexpr int PresetNameLength = 25;
// Matches the 32 by 32 places of imRadial, imLinear and imCorner in the table below.
constexpr int GradientPictureSize = 32;

// Help contexts of the pages and controls.
constexpr int TrayIconHelp = 150;
constexpr int SchemeHelp = 160;
// Goes to the scheme name and the load, save and defaults buttons; the colour buttons on the same
// page take SchemeHelp.
constexpr int SchemeFileHelp = 170;
constexpr int WindowHelp = 180;
constexpr int NormalizeHelp = 190;
constexpr int StereoHelp = 200;
constexpr int DoubleClickHelp = 210;
constexpr int PresetsHelp = 220;

// clang-format off
constexpr TPlace Places[] = {
    {"pcOptions",          "fmOptions",       8,   8, 432, 281},
    {"gbGradient",         "tsIcons",         8,   8, 150,  84},
    {"imRadial",           "gbGradient",     12,  20,  32,  32},
    {"imLinear",           "gbGradient",     58,  20,  32,  32},
    {"imCorner",           "gbGradient",    104,  20,  32,  32},
    {"rbRadial",           "gbGradient",     20,  58,  17,  17},
    {"rbLinear",           "gbGradient",     66,  58,  17,  17},
    {"rbCorner",           "gbGradient",    112,  58,  17,  17},
    {"gbTrayIcon",         "tsIcons",         8,  96, 150, 124},
    {"lbOriginal",         "gbTrayIcon",     12,  20, 120,  15},
    {"dgOriginal",         "gbTrayIcon",     12,  36, 126,  32},
    {"lbMuted",            "gbTrayIcon",     12,  72, 120,  15},
    {"dgMuted",            "gbTrayIcon",     12,  88, 126,  32},
    {"gbColors",           "tsIcons",       166,   8, 250, 148},
    {"pnBkg",              "gbColors",       10,  20,  25,  25},
    {"btBackground",       "gbColors",       40,  20,  80,  25},
    {"pnIndicatorBkg",     "gbColors",      128,  20,  25,  25},
    {"btIndicatorBkg",     "gbColors",      158,  20,  80,  25},
    {"pnHigh",             "gbColors",       10,  50,  25,  25},
    {"btHigh",             "gbColors",       40,  50,  80,  25},
    {"pnIndicatorFrg",     "gbColors",      128,  50,  25,  25},
    {"btIndicator",        "gbColors",      158,  50,  80,  25},
    {"pnMid",              "gbColors",       10,  80,  25,  25},
    {"btMid",              "gbColors",       40,  80,  80,  25},
    {"pnSlider",           "gbColors",      128,  80,  25,  25},
    {"btSliders",          "gbColors",      158,  80,  80,  25},
    {"pnLow",              "gbColors",       10, 110,  25,  25},
    {"btLow",              "gbColors",       40, 110,  80,  25},
    {"pnPresets",          "gbColors",      128, 110,  25,  25},
    {"btPresets",          "gbColors",      158, 110,  80,  25},
    {"lbSchemeName",       "tsIcons",       166, 162, 100,  15},
    {"edSchemeName",       "tsIcons",       166, 178, 250,  21},
    {"cbPreview",          "tsIcons",         8, 226, 100,  17},
    {"Button1",            "tsIcons",       166, 222,  60,  25},
    {"btLoadScheme",       "tsIcons",       230, 222,  60,  25},
    {"btSaveScheme",       "tsIcons",       294, 222,  60,  25},
    {"btDefaultColors",    "tsIcons",       358, 222,  60,  25},
    {"gbMainWindow",       "tsWindow",        8,   8, 200, 155},
    {"cbAlwaysontop",      "gbMainWindow",   10,  19, 180,  17},
    {"cbShowtooltips",     "gbMainWindow",   10,  38, 180,  17},
    {"cbMinimizeintray",   "gbMainWindow",   10,  57, 180,  17},
    {"cbIdleMinimize",     "gbMainWindow",   26,  76,  80,  17},
    {"SpinEdit2",          "gbMainWindow",  108,  74,  50,  22},
    {"lbSeconds",          "gbMainWindow",  162,  78,  30,  15},
    {"cbStorePosition",    "gbMainWindow",   10,  97, 180,  17},
    {"cbTrayAdjust",       "gbMainWindow",   10, 116, 180,  17},
    {"cbHideIfNotInUse",   "gbMainWindow",   10, 135, 180,  17},
    // In the place of the box that is never shown.
    {"cbNotifyChanges",    "gbMainWindow",   10, 135, 180,  17},
    {"gbNormalize",        "tsWindow",      216,   8, 200,  58},
    {"cbNormalizeVolume",  "gbNormalize",    10,  19,  90,  17},
    {"cbNormalizeBalance", "gbNormalize",   104,  19,  90,  17},
    {"cbNormalizeBass",    "gbNormalize",    10,  38,  90,  17},
    {"cbNormalizeTreble",  "gbNormalize",   104,  38,  90,  17},
    {"gbStereo",           "tsWindow",      216,  70, 200,  40},
    {"cbReverse",          "gbStereo",       10,  19, 180,  17},
    {"cbMediaKeys",        "tsWindow",      226, 116, 180,  17},
    {"lbSoundCard",        "tsWindow",      226, 141,  64,  15},
    {"cbSoundCard",        "tsWindow",      292, 137, 124,  22},
    {"gbDoubleClick",      "tsWindow",        8, 164, 408,  85},
    {"rbMute",             "gbDoubleClick",  10,  19,  60,  17},
    {"rbLaunch",           "gbDoubleClick",  10,  40, 160,  17},
    {"edLaunchPath",       "gbDoubleClick", 172,  38, 176,  21},
    {"sbLaunchBrowse",     "gbDoubleClick", 350,  38,  21,  21},
    {"lbMenuText",         "gbDoubleClick", 100,   64,  70,  15},
    {"edLaunchName",       "gbDoubleClick", 172,  60, 120,  21},
    {"btDefaultsOptions",  "gbDoubleClick", 300,  59,  71,  23},
    {"gbPresets",          "tsPresets",       8,   8, 408, 204},
    {"lbHeadingNumber",    "gbPresets",      10,  19,  60,  15},
    {"lbHeadingName",      "gbPresets",      74,  19, 150,  15},
    {"lbHeadingHotkey",    "gbPresets",     228,  19,  90,  15},
    {"lbHeadingIcon",      "gbPresets",     326,  19,  76,  15},
    {"lbPresetRow1",       "gbPresets",      10,  44,  60,  15},
    {"edPresetName1",      "gbPresets",      74,  40, 150,  21},
    {"edHotkey1",          "gbPresets",     228,  40,  90,  21},
    {"cbShowPresetIcon1",  "gbPresets",     356,  42,  17,  17},
    {"lbPresetRow2",       "gbPresets",      10,  70,  60,  15},
    {"edPresetName2",      "gbPresets",      74,  66, 150,  21},
    {"edHotkey2",          "gbPresets",     228,  66,  90,  21},
    {"cbShowPresetIcon2",  "gbPresets",     356,  68,  17,  17},
    {"lbPresetRow3",       "gbPresets",      10,  96,  60,  15},
    {"edPresetName3",      "gbPresets",      74,  92, 150,  21},
    {"edHotkey3",          "gbPresets",     228,  92,  90,  21},
    {"cbShowPresetIcon3",  "gbPresets",     356,  94,  17,  17},
    {"lbPresetRow4",       "gbPresets",      10, 122,  60,  15},
    {"edPresetName4",      "gbPresets",      74, 118, 150,  21},
    {"edHotkey4",          "gbPresets",     228, 118,  90,  21},
    {"cbShowPresetIcon4",  "gbPresets",     356, 120,  17,  17},
    {"lbPresetRow5",       "gbPresets",      10, 148,  60,  15},
    {"edHotkey5",          "gbPresets",     228, 144,  90,  21},
    {"cbShowIcon5",        "gbPresets",     356, 146,  17,  17},
    {"lbPresetRow6",       "gbPresets",      10, 174,  60,  15},
    {"edHotkey6",          "gbPresets",     228, 170,  90,  21},
    {"cbShowIcon6",        "gbPresets",     356, 172,  17,  17},
    {"cbGlobalHotkeys",    "tsPresets",      16, 220, 200,  17},
    {"btOK",               "fmOptions",     200, 297,  75,  25},
    {"btCancel",           "fmOptions",     282, 297,  75,  25},
    {"btHelp",             "fmOptions",     364, 297,  75,  25},
};
// clang-format on

const char* const PresetRowLabels[] = {"1", "2", "3", "4", "Normalize:", "Mute:"};
// Indexed by row together with PresetRowLabels, so both arrays need the same order and length.
// These texts are for display: changing one here changes what the row shows and registers no
// hotkey.
const char* const PresetRowHotkeys[] = {"Ctrl+Shift+F1", "Ctrl+Shift+F2", "Ctrl+Shift+F3",
                                        "Ctrl+Shift+F4", "Ctrl+Shift+N",  "Ctrl+Shift+M"};

// The dial of a gradient type at half size, as the gradient's picture.
gfx::TBitmap GradientPicture(std::uint8_t gradientType) {
    // A skin of its own keeps this drawing apart from any skin in use. Its scheme is copied and
    // just the gradient type replaced, so the three pictures differ in nothing but the gradient.
    window::TSkin skin;
    window::TColourScheme scheme = skin.Scheme();
    scheme.FGradientType = gradientType;
    skin.SetScheme(scheme);
    // Comes after SetScheme, so that the dial is built with the requested gradient and not with
    // the one the skin started with.
    skin.BuildDial();
    gfx::TBitmap picture(GradientPictureSize, GradientPictureSize);
    // Takes every second pixel in both directions without averaging: picture pixel (31, 31) comes
    // from dial pixel (62, 62), so the dial must be at least 63 pixels wide and high.
    for (int y = 0; y < GradientPictureSize; ++y)
        for (int x = 0; x < GradientPictureSize; ++x)
            picture.SetPixel(x, y, skin.Pictures().imVolume.Pixel(2 * x, 2 * y));
    return picture;
}

} // namespace

// The span refers to a constant array with static lifetime, so a caller may keep it.
std::span<const TPlace> OptionsLayout() {
    return Places;
}

// `row` counts from 0 while the control names count from 1: row 0 makes lbPresetRow1 and
// edHotkey1. The names must match the layout table, or PlaceControls throws. Rows past the presets
// use another name for the icon box, as with cbShowIcon5 for row 4.
TfmOptions::TPresetRow::TPresetRow(vcl::TWinControl& parent, int row, const std::string& label)
    : Label(parent, "lbPresetRow" + std::to_string(row + 1), label),
      Hotkey(parent, "edHotkey" + std::to_string(row + 1)),
      ShowIcon(parent, row < window::PresetCount ? "cbShowPresetIcon" + std::to_string(row + 1)
                                                 : "cbShowIcon" + std::to_string(row + 1)) {
    // Name is optional and stays empty for the rows after the presets, so code that walks the rows
    // must test it before use.
    if (row < window::PresetCount) {
        Name.emplace(parent, "edPresetName" + std::to_string(row + 1));
        Name->SetMaxLength(PresetNameLength);
        Name->SetHelpContext(PresetsHelp);
    } else {
        // Normalize and Mute have no tray icon: the box only fills the column.
        ShowIcon.SetEnabled(false);
    }
    // Indexes without a check, so `row` must be 0..5. The edit is read-only and disabled because
    // it merely shows the fixed combination.
    Hotkey.SetText(PresetRowHotkeys[row]);
    Hotkey.SetReadOnly(true);
    Hotkey.SetEnabled(false);
}

TfmOptions::TfmOptions(TDialogStateStore& store, std::string schemeFolder,
                       std::function<void(const window::TScheme&)> preview)
    : PresetHeadings{{{gbPresets, "lbHeadingNumber", "#"},
                      {gbPresets, "lbHeadingName", "Name"},
                      {gbPresets, "lbHeadingHotkey", "Recall hotkey"},
                      {gbPresets, "lbHeadingIcon", "Show tray icon"}}},
      PresetRows{{{gbPresets, 0, PresetRowLabels[0]},
                  {gbPresets, 1, PresetRowLabels[1]},
                  {gbPresets, 2, PresetRowLabels[2]},
                  {gbPresets, 3, PresetRowLabels[3]},
                  {gbPresets, 4, PresetRowLabels[4]},
                  {gbPresets, 5, PresetRowLabels[5]}}},
      FStore(store), FFallbackFolder(std::move(schemeFolder)), FPreview(std::move(preview)) {
    // Placing comes first because it also checks the layout table against the controls; a mismatch
    // throws out of the constructor before anything else is set up.
    PlaceControls();
    SetUpControls();
    // Runs after SetUpControls, so the boxes checked there cannot reach these handlers while the
    // dialog is still being built.
    WireControls();
    // Last, when the controls have their places, starting states and handlers.
    FormCreate();
}

TfmOptions::~TfmOptions() = default;

// Applies the layout table to controls that already exist; it creates none. A control without a
// row is not noticed here: it keeps its bounds and Tab order.
void TfmOptions::PlaceControls() {
    // Leaves a margin around the table's contents: pcOptions ends at 8 + 432 = 440 of the 448
    // pixels in width.
    fmOptions.SetClientSize(OptionsClientWidth, OptionsClientHeight);
    // Rows of one container come in Tab order.
    std::map<std::string, int> tabOrders;
    // Table order matters beyond looks: moving a row within its container changes where Tab goes
    // next.
    for (const TPlace& place : Places) {
        vcl::TControl* control = fmOptions.FindControl(place.Control);
        // The tests run left to right, so a missing control or one without a parent is caught
        // before the parent's name is read. The parent is compared because the coordinates count
        // from its area: a control in the wrong container would land in the wrong place without an
        // error.
        if (!control || !control->Parent() || control->Parent()->Name() != place.Parent)
            throw std::logic_error(std::string("no control ") + place.Control + " in " +
                                   place.Parent);
        control->SetBounds(place.Left, place.Top, place.Width, place.Height);
        // A container met for the first time starts at 0, and containers count separately even
        // when their rows are interleaved. In fmOptions, pcOptions gets 0, btOK 1, btCancel 2 and
        // btHelp 3.
        control->SetTabOrder(tabOrders[place.Parent]++);
    }
}

// Sets what stays the same whichever values are edited: captions, pictures, tags, help contexts
// and modal results. It wires no events.
void TfmOptions::SetUpControls() {
    fmOptions.SetCaption("Options");

    // "Scheme".
    tsIcons.SetHelpContext(SchemeHelp);
    // The pictures are drawn once here; later colour changes in the dialog do not redraw them.
    imRadial.SetPicture(GradientPicture(window::gtRadial));
    imLinear.SetPicture(GradientPicture(window::gtLinear));
    imCorner.SetPicture(GradientPicture(window::gtCorner));
    gbTrayIcon.SetHelpContext(TrayIconHelp);
    // Each colour button opens the colour of the panel with its tag.
    const struct {
        // References, so the loop below changes the dialog's own controls and not copies.
        vcl::TColorPanel& Panel;
        vcl::TButton& Button;
        int Tag;
    } colours[] = {
        {pnBkg, btBackground, 1},
        {pnHigh, btHigh, 2},
        {pnMid, btMid, 3},
        {pnLow, btLow, 4},
        {pnSlider, btSliders, 5},
        {pnIndicatorBkg, btIndicatorBkg, 6},
        {pnIndicatorFrg, btIndicator, 7},
        {pnPresets, btPresets, 9},
    };
    // Panel and button must get the same number, and no two pairs may share one: PanelOfTag
    // returns the first panel that matches. It compares tags and does not use them as indexes, so
    // the gap between 7 and 9 does no harm to it.
    for (const auto& c : colours) {
        c.Panel.SetTag(c.Tag);
        c.Button.SetTag(c.Tag);
        c.Button.SetHelpContext(SchemeHelp);
    }
    edSchemeName.SetHelpContext(SchemeFileHelp);
    // ApplyPreview reads this box, so colour changes are previewed until the user clears it.
    cbPreview.SetChecked(true);
    for (vcl::TButton* button : {&btLoadScheme, &btSaveScheme, &btDefaultColors})
        button->SetHelpContext(SchemeFileHelp);

    // "Options".
    tsWindow.SetHelpContext(WindowHelp);
    // Checked and disabled, so the user sees the box as on but cannot change it.
    cbMinimizeintray.SetChecked(true);
    cbMinimizeintray.SetEnabled(false);
    for (vcl::TCheckBox* box : {&cbAlwaysontop, &cbShowtooltips, &cbMinimizeintray})
        box->SetHelpContext(WindowHelp);
    // Must stay hidden while cbNotifyChanges has the same bounds in the layout table, or the two
    // boxes would cover each other.
    cbHideIfNotInUse.SetVisible(false);
    gbNormalize.SetHelpContext(NormalizeHelp);
    cbReverse.SetHelpContext(StereoHelp);
    // The list type is spelled out because the pointers are of different control types, from which
    // the compiler could not deduce one element type.
    for (vcl::TControl* control :
         std::initializer_list<vcl::TControl*>{&rbMute, &rbLaunch, &edLaunchPath, &edLaunchName})
        control->SetHelpContext(DoubleClickHelp);

    // "Presets".
    tsPresets.SetHelpContext(PresetsHelp);

    // Needs the preset rows, which the constructor's initializer list has already built.
    NameCaptionlessControls();

    // OK and Cancel get no click handler in WireControls; their modal results carry the answer.
    // Help has a handler and no modal result, as it is not an answer to the dialog.
    btOK.SetDefault(true);
    btOK.SetModalResult(vcl::TModalResult::mrOk);
    btCancel.SetCancel(true);
    btCancel.SetModalResult(vcl::TModalResult::mrCancel);
}

// What an assistive tool (and a test through one) calls the controls that
// show no text of their own.
void TfmOptions::NameCaptionlessControls() {
    // The panels are told apart by colour alone and the radio buttons by the picture above them,
    // so the names say in words what is otherwise just seen. A new control without a caption
    // belongs in this list.
    const std::pair<vcl::TControl*, const char*> names[] = {
        {&rbRadial, "Radial"},
        {&rbLinear, "Linear"},
        {&rbCorner, "Corner"},
        {&dgOriginal, "Original"},
        {&dgMuted, "Muted"},
        {&pnBkg, "Background colour"},
        {&pnHigh, "High volume colour"},
        {&pnMid, "Mid volume colour"},
        {&pnLow, "Low volume colour"},
        {&pnIndicatorBkg, "Indicator Bkg colour"},
        {&pnIndicatorFrg, "Indicator colour"},
        {&pnSlider, "Sliders colour"},
        {&pnPresets, "Buttons colour"},
        {&edSchemeName, "Scheme name"},
        {&SpinEdit2, "Idle seconds"},
        {&edLaunchPath, "Application"},
        {&edLaunchName, "Menu text"},
    };
    for (const auto& [control, name] : names)
        control->SetAccessibleName(name);
    // Counts from 1, as the accessors and the visible labels do, unlike the zero-based rows of
    // TPresetRow. It stops at PresetCount because the Normalize and Mute rows have no name edit.
    for (int preset = 1; preset <= window::PresetCount; ++preset) {
        const std::string number = std::to_string(preset);
        edPresetName(preset).SetAccessibleName("Preset " + number + " name");
        cbShowPresetIcon(preset).SetAccessibleName("Show tray icon " + number);
    }
}

// The handlers capture `this`, so the dialog object must stay at its address for as long as its
// controls can raise events.
void TfmOptions::WireControls() {
    // One handler serves the eight buttons and tells them apart by the sender's tag. `button` is
    // captured by value, since the loop variable is gone when the click comes.
    for (vcl::TButton* button : {&btBackground, &btHigh, &btMid, &btLow, &btIndicatorBkg,
                                 &btIndicator, &btSliders, &btPresets})
        button->OnClick = [this, button] { btBackgroundClick(*button); };
    for (vcl::TColorPanel* panel : {&pnBkg, &pnHigh, &pnMid, &pnLow, &pnIndicatorBkg,
                                    &pnIndicatorFrg, &pnSlider, &pnPresets}) {
        // The panel under the pointer is not passed on, because the answer does not depend on it.
        panel->OnDragOver = [this](vcl::TColorPanel& source) { return pnBkgDragOver(source); };
        // The captured panel is the one dropped on, and the event's argument is the one dragged.
        // Swapping the two would copy the colour the wrong way.
        panel->OnDragDrop = [this, panel](vcl::TColorPanel& source) {
            pnBkgDragDrop(*panel, source);
        };
    }
    // The gradient buttons and both icon grids share this handler: it previews the whole scheme as
    // read from the controls, so it need not know which one changed.
    for (vcl::TRadioButton* radio : {&rbRadial, &rbLinear, &rbCorner})
        radio->OnClick = [this] { rbRadialClick(); };
    dgOriginal.OnClick = [this] { rbRadialClick(); };
    dgMuted.OnClick = [this] { rbRadialClick(); };
    // The two grids differ in the last argument alone, which selects the normal or the muted set
    // of designs.
    dgOriginal.OnDrawCell = [this](const vcl::TGridCell& cell, gfx::TBitmap& picture) {
        DrawIconCell(cell, picture, false);
    };
    dgMuted.OnDrawCell = [this](const vcl::TGridCell& cell, gfx::TBitmap& picture) {
        DrawIconCell(cell, picture, true);
    };
    btDefaultColors.OnClick = [this] { btDefaultColorsClick(); };
    Button1.OnClick = [this] { Button1Click(); };
    cbPreview.OnClick = [this] { cbPreviewClick(); };
    pcOptions.OnChange = [this] { pcOptionsChange(); };
    // Path and menu text share one handler, so it runs for an edit in either and is not told
    // which.
    edLaunchPath.OnChange = [this] { edLaunchPathChange(); };
    edLaunchName.OnChange = [this] { edLaunchPathChange(); };
    sbLaunchBrowse.OnClick = [this] { sbLaunchBrowseClick(); };
    btDefaultsOptions.OnClick = [this] { btDefaultsOptionsClick(); };
    btHelp.OnClick = [this] { btHelpClick(); };
    btLoadScheme.OnClick = [this] { btLoadSchemeClick(); };
    btSaveScheme.OnClick = [this] { btSaveSchemeClick(); };
    fmOptions.OnClose = [this] { FormClose(); };
}

} // namespace unOptions
