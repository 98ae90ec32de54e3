#pragma once
// The application's general error handler: an error that escapes an event
// handler is shown and the program goes on. The application object installs
// its handler; until then the message goes to standard error.

#include <exception>
#include <functional>
#include <string>

namespace vcl {

using TExceptionHandler = std::function<void(const std::string& message)>;

// Replaces the handler; an empty handler restores the default one.
void SetApplicationExceptionHandler(TExceptionHandler handler);

// Shows the message of the exception in flight (or of `error`).
void HandleApplicationException(std::exception_ptr error);

// Runs `action` and hands any exception it raises to the handler, as the
// dispatch of every event, timer and notification does.
template <typename Action> void DispatchGuarded(Action&& action) noexcept {
    try {
        action();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

} // namespace vcl
