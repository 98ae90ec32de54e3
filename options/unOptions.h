#pragma once
// The options dialog: three pages that edit the colour scheme, the window's
// behaviour and the presets. It changes the main window only through what
// its owner hands it: the preview of the scheme, and the store of the
// dialog's own three settings (last page, preview switch, scheme folder).

#include "OptionValues.h"

#include "platform/vcl/Bevel.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ColorPanel.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/CommonDialogs.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/DrawGrid.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Pages.h"
#include "platform/vcl/StaticText.h"
#include "window/Layout.h"
#include "window/Scheme.h"
#include "window/TrayPictures.h"

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace unOptions {

// The pages, by the number the dialog remembers.
enum TOptionsPage { opScheme = 0, opOptions = 1, opPresets = 2 };

// The dialog's own settings.
struct TDialogState {
    std::string SchemeFolder; // where the scheme file dialogs start
    int Page = opScheme;
    bool Preview = true;
};

class TDialogStateStore {
public:
    virtual ~TDialogStateStore() = default;
    // None when any of the three cannot be read; a missing folder alone
    // reads as empty.
    virtual std::optional<TDialogState> Read() = 0;
    // Preview, then the folder, then the page; a failure ends it silently.
    virtual void Write(const TDialogState& state) = 0;
};

class TfmOptions {
public:
    // `schemeFolder`: where the file dialogs start when the stored state
    // cannot be read. `preview` takes the scheme while "Preview" is ticked.
    TfmOptions(TDialogStateStore& store, std::string schemeFolder,
               std::function<void(const window::TScheme&)> preview);
    ~TfmOptions();
    TfmOptions(const TfmOptions&) = delete;
    TfmOptions& operator=(const TfmOptions&) = delete;

    // Fills every control, in the order that leaves the double-click pair
    // showing `DoubleClickMute`; the preview is not applied.
    void SetValues(const TOptionValues& values);
    // What the controls hold now.
    TOptionValues Values() const;
    // The sound cards the list offers after the default; SetValues chooses
    // among them, adding the chosen one when it is not there now.
    void SetSoundCards(std::vector<std::string> cards);
    // The places the scheme file dialogs list beside their start folder.
    void SetSchemePlaces(std::vector<vcl::TFileDialogPlace> open,
                         std::vector<vcl::TFileDialogPlace> save);

    // Shows the dialog and returns once it is closed.
    vcl::TModalResult ShowModal() { return fmOptions.ShowModal(); }
    // The form itself: tests show it without waiting and find its controls
    // by name.
    vcl::TDialogForm& Form() { return fmOptions; }

    void ApplyPreview();

    // Event handlers.
    void FormCreate();
    void FormClose();
    void btBackgroundClick(vcl::TButton& sender);
    bool pnBkgDragOver(vcl::TColorPanel& source);
    void pnBkgDragDrop(vcl::TColorPanel& target, vcl::TColorPanel& source);
    void rbRadialClick();
    void btDefaultColorsClick();
    void Button1Click();
    void cbPreviewClick();
    void pcOptionsChange();
    void edLaunchPathChange();
    void sbLaunchBrowseClick();
    void btDefaultsOptionsClick();
    void btHelpClick();
    void btLoadSchemeClick();
    void btSaveSchemeClick();

    bool DialogStateChanged() const { return FDialogStateChanged; }

    static constexpr int MinIdleSeconds = 1;
    static constexpr int MaxIdleSeconds = 30;

private:
    vcl::TDialogForm fmOptions{"fmOptions"};
    vcl::TPageControl pcOptions{fmOptions, "pcOptions"};

    // "Scheme".
    vcl::TTabSheet tsIcons{pcOptions, "tsIcons", "Scheme"};
    vcl::TGroupBox gbGradient{tsIcons, "gbGradient", " Gradient type "};
    vcl::TImage imRadial{gbGradient, "imRadial"};
    vcl::TImage imLinear{gbGradient, "imLinear"};
    vcl::TImage imCorner{gbGradient, "imCorner"};
    vcl::TRadioButton rbRadial{gbGradient, "rbRadial"};
    vcl::TRadioButton rbLinear{gbGradient, "rbLinear"};
    vcl::TRadioButton rbCorner{gbGradient, "rbCorner"};
    vcl::TGroupBox gbTrayIcon{tsIcons, "gbTrayIcon", " Tray icon "};
    vcl::TStaticText lbOriginal{gbTrayIcon, "lbOriginal", "Original"};
    vcl::TDrawGrid dgOriginal{gbTrayIcon, "dgOriginal", window::TTrayPictures::DesignCount, 1};
    vcl::TStaticText lbMuted{gbTrayIcon, "lbMuted", "Muted"};
    vcl::TDrawGrid dgMuted{gbTrayIcon, "dgMuted", window::TTrayPictures::DesignCount, 1};
    vcl::TGroupBox gbColors{tsIcons, "gbColors", " Colors (drag-n-drop to duplicate) "};
    vcl::TColorPanel pnBkg{gbColors, "pnBkg"};
    vcl::TButton btBackground{gbColors, "btBackground", "Background"};
    vcl::TColorPanel pnHigh{gbColors, "pnHigh"};
    vcl::TButton btHigh{gbColors, "btHigh", "High volume"};
    vcl::TColorPanel pnMid{gbColors, "pnMid"};
    vcl::TButton btMid{gbColors, "btMid", "Mid volume"};
    vcl::TColorPanel pnLow{gbColors, "pnLow"};
    vcl::TButton btLow{gbColors, "btLow", "Low volume"};
    vcl::TColorPanel pnIndicatorBkg{gbColors, "pnIndicatorBkg"};
    vcl::TButton btIndicatorBkg{gbColors, "btIndicatorBkg", "Indicator Bkg"};
    vcl::TColorPanel pnIndicatorFrg{gbColors, "pnIndicatorFrg"};
    vcl::TButton btIndicator{gbColors, "btIndicator", "Indicator"};
    vcl::TColorPanel pnSlider{gbColors, "pnSlider"};
    vcl::TButton btSliders{gbColors, "btSliders", "Sliders"};
    vcl::TColorPanel pnPresets{gbColors, "pnPresets"};
    vcl::TButton btPresets{gbColors, "btPresets", "Buttons"};
    vcl::TStaticText lbSchemeName{tsIcons, "lbSchemeName", "Scheme name"};
    vcl::TEdit edSchemeName{tsIcons, "edSchemeName"};
    vcl::TCheckBox cbPreview{tsIcons, "cbPreview", "Preview"};
    vcl::TButton Button1{tsIcons, "Button1", "Random"};
    vcl::TButton btLoadScheme{tsIcons, "btLoadScheme", "Load"};
    vcl::TButton btSaveScheme{tsIcons, "btSaveScheme", "Save"};
    vcl::TButton btDefaultColors{tsIcons, "btDefaultColors", "Defaults"};

    // "Options".
    vcl::TTabSheet tsWindow{pcOptions, "tsWindow", "Options"};
    vcl::TGroupBox gbMainWindow{tsWindow, "gbMainWindow", " Main window "};
    vcl::TCheckBox cbAlwaysontop{gbMainWindow, "cbAlwaysontop", "Always on top"};
    vcl::TCheckBox cbShowtooltips{gbMainWindow, "cbShowtooltips", "Show tooltips"};
    vcl::TCheckBox cbMinimizeintray{gbMainWindow, "cbMinimizeintray", "Minimize in tray"};
    vcl::TCheckBox cbIdleMinimize{gbMainWindow, "cbIdleMinimize", "When idle"};
    vcl::TSpinEdit SpinEdit2{gbMainWindow, "SpinEdit2", MinIdleSeconds, MaxIdleSeconds};
    vcl::TStaticText lbSeconds{gbMainWindow, "lbSeconds", "sec"};
    vcl::TCheckBox cbStorePosition{gbMainWindow, "cbStorePosition", "Store position"};
    vcl::TCheckBox cbTrayAdjust{gbMainWindow, "cbTrayAdjust", "Volume on tray"};
    vcl::TCheckBox cbHideIfNotInUse{gbMainWindow, "cbHideIfNotInUse", "Autominimize if lost focus"};
    vcl::TCheckBox cbNotifyChanges{gbMainWindow, "cbNotifyChanges", "Notify volume changes"};
    vcl::TGroupBox gbNormalize{tsWindow, "gbNormalize", " Normalize action "};
    vcl::TCheckBox cbNormalizeVolume{gbNormalize, "cbNormalizeVolume", "Volume"};
    vcl::TCheckBox cbNormalizeBalance{gbNormalize, "cbNormalizeBalance", "Balance"};
    vcl::TCheckBox cbNormalizeBass{gbNormalize, "cbNormalizeBass", "Bass"};
    vcl::TCheckBox cbNormalizeTreble{gbNormalize, "cbNormalizeTreble", "Treble"};
    vcl::TGroupBox gbStereo{tsWindow, "gbStereo", " Stereo "};
    vcl::TCheckBox cbReverse{gbStereo, "cbReverse", "Reverse"};
    vcl::TCheckBox cbMediaKeys{tsWindow, "cbMediaKeys", "Volume keys"};
    vcl::TStaticText lbSoundCard{tsWindow, "lbSoundCard", "Sound card"};
    vcl::TComboBox cbSoundCard{tsWindow, "cbSoundCard"};
    vcl::TGroupBox gbDoubleClick{tsWindow, "gbDoubleClick", " Tray icon double-click action "};
    vcl::TRadioButton rbMute{gbDoubleClick, "rbMute", "Mute"};
    vcl::TRadioButton rbLaunch{gbDoubleClick, "rbLaunch", "Launch the application: "};
    vcl::TEdit edLaunchPath{gbDoubleClick, "edLaunchPath"};
    vcl::TButton sbLaunchBrowse{gbDoubleClick, "sbLaunchBrowse", "..."};
    vcl::TStaticText lbMenuText{gbDoubleClick, "lbMenuText", "Menu text:"};
    vcl::TEdit edLaunchName{gbDoubleClick, "edLaunchName"};
    vcl::TButton btDefaultsOptions{gbDoubleClick, "btDefaultsOptions", "Defaults"};

    // "Presets".
    class TPresetRow {
        friend class TfmOptions;
        TPresetRow(vcl::TWinControl& parent, int row, const std::string& label);
        vcl::TStaticText Label;
        std::optional<vcl::TEdit> Name;
        vcl::TEdit Hotkey;
        vcl::TCheckBox ShowIcon;
    };
    vcl::TTabSheet tsPresets{pcOptions, "tsPresets", "Presets"};
    vcl::TGroupBox gbPresets{tsPresets, "gbPresets", " Presets "};
    std::array<vcl::TStaticText, 4> PresetHeadings;
    std::array<TPresetRow, window::PresetCount + 2> PresetRows;
    vcl::TCheckBox cbGlobalHotkeys{tsPresets, "cbGlobalHotkeys", "Global hotkeys"};

    vcl::TButton btOK{fmOptions, "btOK", "OK"};
    vcl::TButton btCancel{fmOptions, "btCancel", "Cancel"};
    vcl::TButton btHelp{fmOptions, "btHelp", "&Help"};

    vcl::TColorDialog ColorDialog1;
    vcl::TOpenDialog OpenDialog1;
    vcl::TSaveDialog SaveDialog1;

    // Preset n's name edit and tray-icon box, n = 1..4.
    vcl::TEdit& edPresetName(int preset) { return *PresetRows[preset - 1].Name; }
    const vcl::TEdit& edPresetName(int preset) const { return *PresetRows[preset - 1].Name; }
    vcl::TCheckBox& cbShowPresetIcon(int preset) { return PresetRows[preset - 1].ShowIcon; }
    const vcl::TCheckBox& cbShowPresetIcon(int preset) const {
        return PresetRows[preset - 1].ShowIcon;
    }

    window::TScheme Scheme() const;
    void SetScheme(const window::TScheme& scheme);
    void SetSoundCard(const std::string& chosen);
    std::string SoundCard() const;
    void PlaceControls();
    void SetUpControls();
    void NameCaptionlessControls();
    void WireControls();
    vcl::TColorPanel* PanelOfTag(int tag);
    void DrawIconCell(const vcl::TGridCell& cell, gfx::TBitmap& picture, bool muted) const;

    TDialogStateStore& FStore;
    const std::string FFallbackFolder;
    const std::function<void(const window::TScheme&)> FPreview;
    const window::TTrayPictures FTrayPictures;
    std::mt19937 FRandom;
    std::vector<std::string> FSoundCards;
    bool FDialogStateChanged = false;
};

} // namespace unOptions
