/*
 * Sorts tray clicks into single and double by whether the timer is already running when a click
 * comes.
 */
#include "TrayClicks.h"

#include <utility>

namespace window {

TTrayClicks::TTrayClicks(vcl::TTimer& tmDoubleClick, std::function<void(bool)> settled)
    : FTimer(tmDoubleClick), FSettled(std::move(settled)) {}

void TTrayClicks::TrayClick() {
    FDoubleClickPending = FTimer.Enabled();
    // A second click leaves the running timer alone, so the wait counts from the first.
    if (!FDoubleClickPending) FTimer.SetEnabled(true);
}

void TTrayClicks::tmDoubleClickTimer() {
    FTimer.SetEnabled(false);
    if (FSettled) FSettled(FDoubleClickPending);
}

} // namespace window
