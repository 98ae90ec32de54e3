#pragma once
// A dialog window: fixed client size, a caption, centred on the screen when
// shown, closed with a modal result. Enter clicks the default button, Esc the
// cancel button (or closes with mrCancel), F1 opens the help topic of the
// focused control or of its nearest container with one.

#include "Control.h"
#include "Dialogs.h"

#include <functional>
#include <string>

namespace vcl {

class TButton;
class TDialogForm;

// While set, ShowModal hands the shown dialog to the responder in place of
// a person and returns once the responder is done: it acts on the controls
// and closes the dialog (a dialog it leaves open closes with mrCancel).
using TDialogResponder = std::function<void(TDialogForm&)>;
void SetDialogResponder(TDialogResponder responder);

class TDialogForm : public TWinControl {
public:
    explicit TDialogForm(std::string name);
    ~TDialogForm() override;

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // The size inside the frame; the user cannot change it.
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;

    // Shows the dialog and returns once it is closed, with how it was.
    // Meanwhile the program's other forms and dialogs take no input (they
    // go on drawing); tray icons and their menus still answer.
    TModalResult ShowModal();
    // Shows it and returns at once: for tests, and for dialogs that leave the
    // program running; Close or a button ends it as in ShowModal.
    void Show();
    bool Showing() const;
    // Closing with mrNone leaves the dialog open.
    void SetModalResult(TModalResult result);
    TModalResult ModalResult() const { return FModalResult; }
    // Closes as the window's close box does: mrCancel.
    void Close();

    // Runs however the dialog closes, before ShowModal returns.
    std::function<void()> OnClose;

    // The buttons Enter and Esc click; kept by the buttons themselves.
    void SetDefaultButton(TButton* button);
    void SetCancelButton(TButton* button);
    TButton* DefaultButton() const { return FDefaultButton; }
    TButton* CancelButton() const { return FCancelButton; }

    // The control F1 would open the help for, and that request: help
    // command 1 with the context of the focused control or its nearest
    // container that has one. False when no context is set.
    bool ShowHelpOfFocus();

    // Keys as typed into the dialog, for tests: a virtual-key code (VK_F1,
    // VK_RETURN, VK_ESCAPE, VK_TAB) reaches the focused control first.
    void PressKey(int virtualKey, bool shift = false);

private:
    friend class TDialogWidget;
    void Finished(int code);
    void CentreOnScreen();
    void ApplyTabOrder();
    // The first control of the tab order takes the focus, as on opening.
    void FocusFirst();

    TModalResult FModalResult = TModalResult::mrNone;
    TButton* FDefaultButton = nullptr;
    TButton* FCancelButton = nullptr;
};

} // namespace vcl
