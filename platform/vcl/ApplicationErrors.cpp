/*
 * Turns an escaped exception into a message for the one installed handler, or for standard error
 * when none is set or the handler itself throws.
 */
#include "ApplicationErrors.h"

#include <cstdio>

namespace vcl {
namespace {

TExceptionHandler& CurrentHandler() {
    // Built on first use, so installing a handler does not depend on static initialisation order.
    static TExceptionHandler handler;
    return handler;
}

std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

} // namespace

void SetApplicationExceptionHandler(TExceptionHandler handler) {
    CurrentHandler() = std::move(handler);
}

void HandleApplicationException(std::exception_ptr error) {
    if (!error) return;
    const std::string message = MessageOf(error);
    // A handler that fails itself must not take the program down.
    try {
        // Empty again once TApplication's destructor has run.
        if (CurrentHandler()) {
            CurrentHandler()(message);
            return;
        }
    } catch (...) {
    }
    std::fprintf(stderr, "%s\n", message.c_str());
}

} // namespace vcl
