#pragma once
// The toolkit's colour and file dialogs (its own, not the desktop's: they
// work without a desktop portal). A test answers them in place of a person
// through the responders.

#include "platform/gfx/Color.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

class TColorDialog {
public:
    gfx::TColor Color = 0;
    // Shows the dialog, fully open with the custom colours, starting at
    // Color; true when the user chose one, which is then in Color.
    bool Execute();
};

enum class TFileDialogKind { fdOpen, fdSave };

// A folder offered in the file dialog's sidebar, under a name of its own.
struct TFileDialogPlace {
    std::string Path;
    std::string Label;
    bool operator==(const TFileDialogPlace&) const = default;
};

// What a file dialog is asked, and what it answers.
struct TFileDialogRequest {
    TFileDialogKind Kind = TFileDialogKind::fdOpen;
    std::string Title;
    // "Description|pattern|Description|pattern"; patterns match either case.
    std::string Filter;
    // Added to a typed name without one, without its dot ("kvt").
    std::string DefaultExt;
    // The folder it starts in; empty leaves it to the dialog.
    std::string InitialDir;
    std::string FileName;
    // Folders offered in the dialog's sidebar, besides the desktop's own.
    std::vector<TFileDialogPlace> Places;
};

class TFileDialog {
public:
    std::string Title;
    std::string Filter;
    std::string DefaultExt;
    std::string InitialDir;
    // In: the name offered; out: the full path chosen.
    std::string FileName;
    std::vector<TFileDialogPlace> Places;

    // True when the user chose a file. Neither asks before replacing a file
    // nor insists that a typed name exists.
    bool Execute();

protected:
    explicit TFileDialog(TFileDialogKind kind) : FKind(kind) {}

private:
    TFileDialogKind FKind;
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(TFileDialogKind::fdOpen) {}
};

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(TFileDialogKind::fdSave) {}
};

// While set, the dialogs ask the responder instead of the screen: a colour
// or a file name for a choice, none for Cancel.
using TColorResponder = std::function<std::optional<gfx::TColor>(gfx::TColor start)>;
using TFileResponder = std::function<std::optional<std::string>(const TFileDialogRequest&)>;
void SetColorDialogResponder(TColorResponder responder);
void SetFileDialogResponder(TFileResponder responder);

// The toolkit's name filters for a filter text: "Korvane color scheme
// (*.kvt)" from "Korvane color scheme|*.kvt". For tests.
std::string FileDialogNameFilters(const std::string& filter);

} // namespace vcl
