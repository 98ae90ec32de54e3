// The "Options" and "Presets" pages as properties, the double-click action
// group, and the dialog's own settings read at creation and written at close.

#include "unOptions.h"

#include "PathParts.h"

#include "platform/shell/HelpViewer.h"
#include "platform/vcl/Application.h"
#include "window/ProgramTexts.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace unOptions {
namespace {

constexpr int DialogHelpContext = 5;
constexpr const char* DefaultLaunchCommand = window::DefaultPopupMenuCommand;
constexpr const char* DefaultLaunchName = window::DefaultPopupMenuName;
// The list's first item: the desktop's default output.
constexpr const char* DefaultSoundCardItem = "Default";
constexpr const char* BrowseTitle = "Select the application file";
// Programs on these desktops carry no extension to filter by.
constexpr const char* BrowseFilter = "All files (*)|*";

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/" : std::string("/");
}

} // namespace

void TfmOptions::SetSoundCards(std::vector<std::string> cards) {
    FSoundCards = std::move(cards);
    SetSoundCard(SoundCard());
}

void TfmOptions::SetSoundCard(const std::string& chosen) {
    std::vector<std::string> items{DefaultSoundCardItem};
    items.insert(items.end(), FSoundCards.begin(), FSoundCards.end());
    const auto found = std::find(FSoundCards.begin(), FSoundCards.end(), chosen);
    if (!chosen.empty() && found == FSoundCards.end()) items.push_back(chosen);
    cbSoundCard.SetItems(items);
    const auto at =
        chosen.empty() ? items.begin() : std::find(items.begin() + 1, items.end(), chosen);
    cbSoundCard.SetItemIndex(static_cast<int>(at - items.begin()));
}

std::string TfmOptions::SoundCard() const {
    return cbSoundCard.ItemIndex() > 0 ? cbSoundCard.Text() : std::string();
}

void TfmOptions::SetSchemePlaces(std::vector<vcl::TFileDialogPlace> open,
                                 std::vector<vcl::TFileDialogPlace> save) {
    OpenDialog1.Places = std::move(open);
    SaveDialog1.Places = std::move(save);
}

void TfmOptions::FormCreate() {
    FRandom.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    FDialogStateChanged = false;
    TDialogState state;
    if (const std::optional<TDialogState> stored = FStore.Read()) state = *stored;
    // With no folder stored yet the dialogs start in the user's own, not in
    // whatever folder the program was started from.
    if (state.SchemeFolder.empty()) state.SchemeFolder = FFallbackFolder;
    OpenDialog1.InitialDir = state.SchemeFolder;
    SaveDialog1.InitialDir = state.SchemeFolder;
    // Any other number leaves the first page.
    if (state.Page >= opScheme && state.Page <= opPresets) pcOptions.SetActivePageIndex(state.Page);
    cbPreview.SetChecked(state.Preview);
}

void TfmOptions::FormClose() {
    if (!FDialogStateChanged) return;
    FStore.Write(
        {FolderOf(OpenDialog1.FileName), pcOptions.ActivePageIndex(), cbPreview.Checked()});
}

void TfmOptions::cbPreviewClick() {
    FDialogStateChanged = true;
}

void TfmOptions::pcOptionsChange() {
    FDialogStateChanged = true;
}

void TfmOptions::edLaunchPathChange() {
    rbLaunch.SetChecked(true);
}

void TfmOptions::sbLaunchBrowseClick() {
    const std::string startFolder = OpenDialog1.InitialDir;
    OpenDialog1.InitialDir = HomeFolder();
    OpenDialog1.Title = BrowseTitle;
    OpenDialog1.Filter = BrowseFilter;
    OpenDialog1.DefaultExt.clear();
    // The scheme folders are no place for programs.
    const std::vector<vcl::TFileDialogPlace> schemePlaces = std::move(OpenDialog1.Places);
    OpenDialog1.Places.clear();
    if (OpenDialog1.Execute()) {
        edLaunchPath.SetText(OpenDialog1.FileName);
        edLaunchName.SetText(FileNameOf(OpenDialog1.FileName));
    }
    OpenDialog1.InitialDir = startFolder;
    OpenDialog1.Places = schemePlaces;
}

void TfmOptions::btDefaultsOptionsClick() {
    edLaunchPath.SetText(DefaultLaunchCommand);
    edLaunchName.SetText(DefaultLaunchName);
}

void TfmOptions::btHelpClick() {
    vcl::TApplication::Instance()->HelpCommand(shell::HELP_CONTEXT, DialogHelpContext);
}

} // namespace unOptions
