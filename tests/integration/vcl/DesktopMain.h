#pragma once
// What the tests of the component layer on a desktop share (DesktopMain.cpp).

#include "XScreen.h"

#include <chrono>
#include <functional>
#include <string>

namespace vcltest {

struct TScreenHolder;

// The test process's own temporary folder, for logs.
const std::string& Folder();
// The virtual display, as the X server has it.
support::TScreen& Screen();

// Handles events until `condition` holds or `timeout` passed; answers it.
bool ProcessUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
// Handles events for a while, for what should not happen.
void ProcessFor(std::chrono::milliseconds time);

} // namespace vcltest
