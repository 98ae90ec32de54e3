// The options dialog's controls: where each stands, its help context, the
// tags that bind the colour buttons to their panels, and its events.

#include "unOptions.h"

#include "window/ColourScheme.h"
#include "window/Skin.h"

#include <utility>

namespace unOptions {
namespace {

constexpr int ClientWidth = 448;
constexpr int ClientHeight = 329;
constexpr int PresetNameLength = 25;
constexpr int GradientPictureSize = 32;

// Help contexts of the pages and controls.
constexpr int TrayIconHelp = 150;
constexpr int SchemeHelp = 160;
constexpr int SchemeFileHelp = 170;
constexpr int WindowHelp = 180;
constexpr int NormalizeHelp = 190;
constexpr int StereoHelp = 200;
constexpr int DoubleClickHelp = 210;
constexpr int PresetsHelp = 220;

// A row of the presets table: label, name, hotkey, tray-icon box.
constexpr int PresetRowTop = 40;
constexpr int PresetRowHeight = 26;
const char* const PresetRowLabels[] = {"1", "2", "3", "4", "Normalize:", "Mute:"};
const char* const PresetRowHotkeys[] = {"Ctrl+Shift+F1", "Ctrl+Shift+F2", "Ctrl+Shift+F3",
                                        "Ctrl+Shift+F4", "Ctrl+Shift+N",  "Ctrl+Shift+M"};

// The dial of a gradient type at half size, as the gradient's picture.
gfx::TBitmap GradientPicture(std::uint8_t gradientType) {
    window::TSkin skin;
    skin.Scheme.FGradientType = gradientType;
    skin.BuildDial();
    gfx::TBitmap picture(GradientPictureSize, GradientPictureSize);
    for (int y = 0; y < GradientPictureSize; ++y)
        for (int x = 0; x < GradientPictureSize; ++x)
            picture.SetPixel(x, y, skin.imVolume.Pixel(2 * x, 2 * y));
    return picture;
}

} // namespace

TfmOptions::TPresetRow::TPresetRow(vcl::TWinControl& parent, int row, const std::string& label)
    : Label(parent, "lbPresetRow" + std::to_string(row + 1), label),
      Hotkey(parent, "edHotkey" + std::to_string(row + 1)),
      ShowIcon(parent, row < window::PresetCount ? "cbShowPresetIcon" + std::to_string(row + 1)
                                                 : "cbShowIcon" + std::to_string(row + 1)) {
    const int top = PresetRowTop + row * PresetRowHeight;
    Label.SetBounds(10, top + 3, 60, 17);
    if (row < window::PresetCount) {
        Name.emplace(parent, "edPresetName" + std::to_string(row + 1));
        Name->SetBounds(74, top, 150, 21);
        Name->SetMaxLength(PresetNameLength);
        Name->SetHelpContext(PresetsHelp);
    } else {
        // Normalize and Mute have no tray icon: the box only fills the column.
        ShowIcon.SetEnabled(false);
    }
    Hotkey.SetText(PresetRowHotkeys[row]);
    Hotkey.SetReadOnly(true);
    Hotkey.SetEnabled(false);
    Hotkey.SetBounds(232, top, 100, 21);
    ShowIcon.SetBounds(350, top + 2, 20, 17);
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
    PlaceControls();
    WireControls();
    FormCreate();
}

TfmOptions::~TfmOptions() = default;

void TfmOptions::PlaceControls() {
    fmOptions.SetCaption("Options");
    fmOptions.SetClientSize(ClientWidth, ClientHeight);
    pcOptions.SetBounds(8, 8, 432, 281);

    // "Scheme".
    tsIcons.SetHelpContext(SchemeHelp);
    gbGradient.SetBounds(8, 8, 150, 84);
    imRadial.SetBounds(12, 20, GradientPictureSize, GradientPictureSize);
    imLinear.SetBounds(58, 20, GradientPictureSize, GradientPictureSize);
    imCorner.SetBounds(104, 20, GradientPictureSize, GradientPictureSize);
    imRadial.SetPicture(GradientPicture(window::gtRadial));
    imLinear.SetPicture(GradientPicture(window::gtLinear));
    imCorner.SetPicture(GradientPicture(window::gtCorner));
    rbRadial.SetBounds(20, 58, 17, 17);
    rbLinear.SetBounds(66, 58, 17, 17);
    rbCorner.SetBounds(112, 58, 17, 17);
    gbTrayIcon.SetBounds(8, 96, 150, 124);
    gbTrayIcon.SetHelpContext(TrayIconHelp);
    lbOriginal.SetBounds(12, 18, 120, 15);
    dgOriginal.SetBounds(12, 34, 126, 32);
    lbMuted.SetBounds(12, 70, 120, 15);
    dgMuted.SetBounds(12, 86, 126, 32);

    gbColors.SetBounds(166, 8, 250, 148);
    struct TColourPlace {
        vcl::TColorPanel& Panel;
        vcl::TButton& Button;
        int Tag, Left, Top;
    };
    const TColourPlace colours[] = {
        {pnBkg, btBackground, 1, 10, 20},
        {pnHigh, btHigh, 2, 10, 50},
        {pnMid, btMid, 3, 10, 80},
        {pnLow, btLow, 4, 10, 110},
        {pnIndicatorBkg, btIndicatorBkg, 6, 128, 20},
        {pnIndicatorFrg, btIndicator, 7, 128, 50},
        {pnSlider, btSliders, 5, 128, 80},
        {pnPresets, btPresets, 9, 128, 110},
    };
    for (const TColourPlace& c : colours) {
        c.Panel.SetBounds(c.Left, c.Top, 25, 25);
        c.Panel.SetTag(c.Tag);
        c.Button.SetBounds(c.Left + 30, c.Top, 80, 25);
        c.Button.SetTag(c.Tag);
        c.Button.SetHelpContext(SchemeHelp);
    }
    lbSchemeName.SetBounds(166, 162, 100, 15);
    edSchemeName.SetBounds(166, 178, 250, 21);
    edSchemeName.SetHelpContext(SchemeFileHelp);
    cbPreview.SetBounds(8, 226, 100, 17);
    cbPreview.SetChecked(true);
    Button1.SetBounds(166, 222, 60, 25);
    btLoadScheme.SetBounds(230, 222, 60, 25);
    btSaveScheme.SetBounds(294, 222, 60, 25);
    btDefaultColors.SetBounds(358, 222, 60, 25);
    for (vcl::TButton* button : {&btLoadScheme, &btSaveScheme, &btDefaultColors})
        button->SetHelpContext(SchemeFileHelp);

    // "Options".
    tsWindow.SetHelpContext(WindowHelp);
    gbMainWindow.SetBounds(8, 8, 200, 176);
    cbAlwaysontop.SetBounds(10, 20, 180, 17);
    cbShowtooltips.SetBounds(10, 42, 180, 17);
    cbMinimizeintray.SetBounds(10, 64, 180, 17);
    cbMinimizeintray.SetChecked(true);
    cbMinimizeintray.SetEnabled(false);
    for (vcl::TCheckBox* box : {&cbAlwaysontop, &cbShowtooltips, &cbMinimizeintray})
        box->SetHelpContext(WindowHelp);
    cbIdleMinimize.SetBounds(26, 86, 80, 17);
    SpinEdit2.SetBounds(108, 84, 50, 21);
    lbSeconds.SetBounds(162, 88, 30, 15);
    cbStorePosition.SetBounds(10, 110, 180, 17);
    cbTrayAdjust.SetBounds(10, 132, 180, 17);
    cbHideIfNotInUse.SetBounds(10, 154, 180, 17);
    cbHideIfNotInUse.SetVisible(false);
    // In the hidden box's place: it is never shown.
    cbNotifyChanges.SetBounds(10, 154, 180, 17);
    gbNormalize.SetBounds(216, 8, 200, 72);
    gbNormalize.SetHelpContext(NormalizeHelp);
    cbNormalizeVolume.SetBounds(10, 20, 90, 17);
    cbNormalizeBalance.SetBounds(10, 44, 90, 17);
    cbNormalizeBass.SetBounds(104, 20, 90, 17);
    cbNormalizeTreble.SetBounds(104, 44, 90, 17);
    gbStereo.SetBounds(216, 86, 200, 48);
    cbReverse.SetBounds(10, 20, 180, 17);
    cbReverse.SetHelpContext(StereoHelp);
    cbMediaKeys.SetBounds(226, 140, 180, 17);
    lbSoundCard.SetBounds(226, 164, 64, 15);
    cbSoundCard.SetBounds(292, 160, 124, 21);
    gbDoubleClick.SetBounds(8, 188, 408, 64);
    rbMute.SetBounds(10, 18, 60, 17);
    rbLaunch.SetBounds(10, 40, 160, 17);
    edLaunchPath.SetBounds(172, 38, 176, 21);
    sbLaunchBrowse.SetBounds(350, 38, 21, 21);
    lbMenuText.SetBounds(100, 18, 70, 15);
    edLaunchName.SetBounds(172, 14, 120, 21);
    btDefaultsOptions.SetBounds(300, 12, 71, 23);
    for (vcl::TControl* control :
         std::initializer_list<vcl::TControl*>{&rbMute, &rbLaunch, &edLaunchPath, &edLaunchName})
        control->SetHelpContext(DoubleClickHelp);

    // "Presets".
    tsPresets.SetHelpContext(PresetsHelp);
    gbPresets.SetBounds(8, 8, 408, 204);
    const int headingLefts[] = {10, 74, 232, 340};
    for (std::size_t column = 0; column < PresetHeadings.size(); ++column)
        PresetHeadings[column].SetBounds(headingLefts[column], 18, 100, 15);
    cbGlobalHotkeys.SetBounds(16, 220, 200, 17);

    NameCaptionlessControls();

    btOK.SetBounds(200, 297, 75, 25);
    btOK.SetDefault(true);
    btOK.SetModalResult(vcl::TModalResult::mrOk);
    btCancel.SetBounds(282, 297, 75, 25);
    btCancel.SetCancel(true);
    btCancel.SetModalResult(vcl::TModalResult::mrCancel);
    btHelp.SetBounds(364, 297, 75, 25);
}

// What an assistive tool (and a test through one) calls the controls that
// show no text of their own.
void TfmOptions::NameCaptionlessControls() {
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
    for (int preset = 1; preset <= window::PresetCount; ++preset) {
        const std::string number = std::to_string(preset);
        edPresetName(preset).SetAccessibleName("Preset " + number + " name");
        cbShowPresetIcon(preset).SetAccessibleName("Show tray icon " + number);
    }
}

void TfmOptions::WireControls() {
    for (vcl::TButton* button : {&btBackground, &btHigh, &btMid, &btLow, &btIndicatorBkg,
                                 &btIndicator, &btSliders, &btPresets})
        button->OnClick = [this, button] { btBackgroundClick(*button); };
    for (vcl::TColorPanel* panel : {&pnBkg, &pnHigh, &pnMid, &pnLow, &pnIndicatorBkg,
                                    &pnIndicatorFrg, &pnSlider, &pnPresets}) {
        panel->OnDragOver = [this](vcl::TColorPanel& source) { return pnBkgDragOver(source); };
        panel->OnDragDrop = [this, panel](vcl::TColorPanel& source) {
            pnBkgDragDrop(*panel, source);
        };
    }
    for (vcl::TRadioButton* radio : {&rbRadial, &rbLinear, &rbCorner})
        radio->OnClick = [this] { rbRadialClick(); };
    dgOriginal.OnClick = [this] { rbRadialClick(); };
    dgMuted.OnClick = [this] { rbRadialClick(); };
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
