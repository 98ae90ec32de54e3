#pragma once
// The message boxes the programs show. A test can answer them in place of
// a person through SetMessageResponder. Once the program ends on a request
// from outside (TApplication::TerminateUnattended), nobody is there to
// answer: every box is written to standard error as "caption: text" and
// returns at once with the answer that changes nothing (Ok, Cancel, No).

#include <functional>
#include <string>

namespace vcl {

enum class TMessageKind { Information, Warning, Error };

enum class TMessageButtons { Ok, OkCancel, YesNo };

enum class TModalResult { mrNone, mrOk, mrCancel, mrYes, mrNo };

struct TMessage {
    std::string Text;
    std::string Caption;
    TMessageKind Kind = TMessageKind::Information;
    TMessageButtons Buttons = TMessageButtons::Ok;
};

// A message box with a caption of its own.
TModalResult MessageBox(const std::string& text, const std::string& caption,
                        TMessageKind kind = TMessageKind::Information,
                        TMessageButtons buttons = TMessageButtons::Ok);

// The framework's simple message, captioned with the application's title.
void ShowMessage(const std::string& text);

// The framework's information dialog.
void ShowInformation(const std::string& text);

// While set, every message goes to the responder instead of the screen.
using TMessageResponder = std::function<TModalResult(const TMessage&)>;
void SetMessageResponder(TMessageResponder responder);

} // namespace vcl
