#pragma once
// The application object: title, hints, activation and minimize events,
// the general error handler, help, and the message loop.

#include <functional>
#include <memory>
#include <string>

namespace vcl {

class TApplication {
public:
    // Creates the toolkit's application; one per process.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication* Instance();

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title);

    // Whether tooltips are shown.
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    // The current hint; a change raises OnHint.
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint);

    std::function<void()> OnHint;
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;
    std::function<void()> OnMinimize;

    bool Active() const;
    // Raised by a window being minimized by the user or the window manager.
    void NotifyMinimized();

    // Help: the folder of pages, and the command that opens it (command 3:
    // contents; command 1: the page of context `data`).
    std::string HelpFile;
    std::function<bool(int command, int data)> OnHelp;
    bool HelpCommand(int command, int data);

    // Shows the message of an error that escaped a handler; the program goes on.
    void ShowException(const std::string& message);

    int Run();
    // Ends the message loop: Exit from the menu, a closed window; Run then
    // returns `exitCode` (a start that could not go on ends with another than 0).
    void Terminate(int exitCode = 0);
    bool Terminated() const { return FTerminated; }
    int ExitCode() const { return FExitCode; }

    // Ends the message loop for a request from outside: a termination
    // signal, the session ending. Nobody waits at the screen from then on,
    // so every message box is written to standard error instead.
    void TerminateUnattended();
    bool EndingUnattended() const { return FEndingUnattended; }
    // Handles the events waiting now, as the message loop would.
    void ProcessMessages();

    // The folder of the running program, with a trailing slash.
    static std::string ExeFolder();

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    std::string FTitle;
    std::string FHint;
    bool FShowHint = true;
    bool FTerminated = false;
    int FExitCode = 0;
    bool FEndingUnattended = false;
    bool FShowingException = false;
};

} // namespace vcl
