// The "Scheme" page: the scheme as the dialog's properties, colour buttons
// and drag and drop between panels, the tray-icon grids, "Defaults",
// "Random", the preview, and scheme files.

#include "unOptions.h"

#include "PathParts.h"
#include "SchemeFile.h"
#include "platform/vcl/Dialogs.h"
#include "window/ColourScheme.h"
#include "window/RandomScheme.h"

namespace unOptions {
namespace {

// The tray icon stands this far inside its grid cell.
constexpr int IconInset = 4;
constexpr const char* DefaultSchemeName = "Default";

constexpr const char* SaveTitle = "Save Korvane color scheme file";
constexpr const char* SaveFilter = "Korvane color scheme|*.kvt";
constexpr const char* OpenTitle = "Open Korvane color scheme file";
constexpr const char* OpenFilter = "Korvane color schemes (*.kvt)|*.KVT";
constexpr const char* SchemeExtension = "kvt";

// The value is signed and may come from a file, so both ends are tested: -1 and DesignCount both
// give the default design.
int DesignIndex(std::int32_t design) {
    return design >= 0 && design < window::TTrayPictures::DesignCount ? design
                                                                      : window::DefaultTrayDesign;
}

} // namespace

// The controls are the store of the scheme being edited: this reads them afresh at each call, and
// SetScheme is its counterpart. A colour added to the scheme must go into both, or it is lost on
// the way through the dialog.
window::TScheme TfmOptions::Scheme() const {
    window::TScheme scheme;
    scheme.Name = edSchemeName.Text();
    window::TColourScheme& c = scheme.Colours;
    // Radial is the fallback, so the result has a valid gradient even when no button is checked.
    c.FGradientType = rbCorner.Checked()   ? window::gtCorner
                      : rbLinear.Checked() ? window::gtLinear
                                           : window::gtRadial;
    c.FBkgColor = pnBkg.Color();
    c.FPresetsColor = pnPresets.Color();
    c.FSliderColor = pnSlider.Color();
    c.FHighColor = pnHigh.Color();
    c.FMidColor = pnMid.Color();
    c.FLowColor = pnLow.Color();
    c.FIndicatorBkgColor = pnIndicatorBkg.Color();
    c.FIndicatorFrgColor = pnIndicatorFrg.Color();
    // The selected column is the design number itself, the same number DrawIconCell draws by.
    scheme.TrayIconOriginal = dgOriginal.Col();
    scheme.TrayIconMuted = dgMuted.Col();
    return scheme;
}

// Does not call ApplyPreview itself, so a caller that wants the main window to follow does so
// afterwards. An unknown gradient type selects radial.
void TfmOptions::SetScheme(const window::TScheme& scheme) {
    edSchemeName.SetText(scheme.Name);
    const window::TColourScheme& c = scheme.Colours;
    pnBkg.SetColor(c.FBkgColor);
    pnPresets.SetColor(c.FPresetsColor);
    pnSlider.SetColor(c.FSliderColor);
    pnHigh.SetColor(c.FHighColor);
    pnMid.SetColor(c.FMidColor);
    pnLow.SetColor(c.FLowColor);
    pnIndicatorBkg.SetColor(c.FIndicatorBkgColor);
    pnIndicatorFrg.SetColor(c.FIndicatorFrgColor);
    // A hand-edited design outside the four shows the first.
    dgOriginal.SetCol(DesignIndex(scheme.TrayIconOriginal));
    dgMuted.SetCol(DesignIndex(scheme.TrayIconMuted));
    (c.FGradientType == window::gtLinear   ? rbLinear
     : c.FGradientType == window::gtCorner ? rbCorner
                                           : rbRadial)
        .SetChecked(true);
}

// The callback is tested too, because calling an empty std::function throws.
void TfmOptions::ApplyPreview() {
    if (cbPreview.Checked() && FPreview) FPreview(Scheme());
}

// The cast matters because a button in the same box carries the same tag as its panel; without it
// the button could be the match.
vcl::TColorPanel* TfmOptions::PanelOfTag(int tag) {
    for (vcl::TControl* control : gbColors.Controls())
        if (auto* panel = dynamic_cast<vcl::TColorPanel*>(control); panel && panel->Tag() == tag)
            return panel;
    return nullptr;
}

void TfmOptions::btBackgroundClick(vcl::TButton& sender) {
    vcl::TColorPanel* panel = PanelOfTag(sender.Tag());
    if (!panel) return;
    // The dialog opens on the panel's present colour, and cancelling leaves both panel and preview
    // as they were.
    ColorDialog1.Color = panel->Color();
    if (!ColorDialog1.Execute()) return;
    panel->SetColor(ColorDialog1.Color);
    ApplyPreview();
}

// Any colour panel is accepted, even the target itself, where the drop just sets the colour it
// already has.
bool TfmOptions::pnBkgDragOver(vcl::TColorPanel&) {
    return true;
}

// Copies the colour; the source panel keeps its own.
void TfmOptions::pnBkgDragDrop(vcl::TColorPanel& target, vcl::TColorPanel& source) {
    target.SetColor(source.Color());
    ApplyPreview();
}

void TfmOptions::rbRadialClick() {
    ApplyPreview();
}

void TfmOptions::DrawIconCell(const vcl::TGridCell& cell, gfx::TBitmap& picture, bool muted) const {
    FTrayPictures.Designs(muted).Draw(picture, IconInset, IconInset, cell.Col);
}

// Sets just the name and the colours, so the tray icons come from the initial values of a new
// TScheme and replace the user's choice as well.
void TfmOptions::btDefaultColorsClick() {
    window::TScheme defaults;
    defaults.Name = DefaultSchemeName;
    defaults.Colours = window::DefaultColourScheme;
    SetScheme(defaults);
    ApplyPreview();
}

void TfmOptions::Button1Click() {
    SetScheme(window::RandomScheme(FRandom));
    ApplyPreview();
}

void TfmOptions::btSaveSchemeClick() {
    // Kept from before the dialog runs, to compare with the folder chosen in it.
    const std::string startFolder = SaveDialog1.InitialDir;
    SaveDialog1.Title = SaveTitle;
    SaveDialog1.Filter = SaveFilter;
    SaveDialog1.DefaultExt = SchemeExtension;
    SaveDialog1.FileName = OfferedFileNameOf(edSchemeName.Text());
    if (!SaveDialog1.Execute()) return;
    // Set before the file is written, so a new folder counts as a change even if the save then
    // fails.
    if (FolderOf(SaveDialog1.FileName) != startFolder) FDialogStateChanged = true;
    const options::TSchemeSaveResult result =
        options::SaveSchemeFile(SaveDialog1.FileName, Scheme());
    // One message at most: an error hides a warning.
    if (!result.Error.empty())
        vcl::MessageBox(result.Error, fmOptions.Caption(), vcl::TMessageKind::Warning);
    else if (!result.Warning.empty())
        vcl::MessageBox(result.Warning, fmOptions.Caption(), vcl::TMessageKind::Warning);
}

void TfmOptions::btLoadSchemeClick() {
    const std::string startFolder = OpenDialog1.InitialDir;
    OpenDialog1.Title = OpenTitle;
    OpenDialog1.Filter = OpenFilter;
    OpenDialog1.DefaultExt.clear();
    OpenDialog1.FileName.clear();
    if (!OpenDialog1.Execute()) return;
    if (FolderOf(OpenDialog1.FileName) != startFolder) FDialogStateChanged = true;
    // Starts from the scheme now in the dialog, so the fields a partial load does not reach keep
    // their present values.
    window::TScheme scheme = Scheme();
    const options::TSchemeLoadResult result = options::LoadSchemeFile(OpenDialog1.FileName, scheme);
    // A file that could not be read at all changes nothing; a bad icon stops
    // the load at that field, with what came before it taken.
    if (result.Layout == options::TSchemeLayout::slNone) {
        vcl::MessageBox(result.Error, fmOptions.Caption(), vcl::TMessageKind::Warning);
        return;
    }
    // Also runs after a partial load, so the fields that were read show in the dialog. The error
    // return below then skips the preview.
    SetScheme(scheme);
    if (!result.Ok()) {
        vcl::MessageBox(result.Error, fmOptions.Caption(), vcl::TMessageKind::Error);
        return;
    }
    ApplyPreview();
}

} // namespace unOptions
