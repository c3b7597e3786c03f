#pragma once

#include "app/AppOptions.h"

namespace Kestrane::App {

/// The game in a window: real time, keyboard, mouse and touch. Returns the exit code; without a
/// display it says so in one line and points to the headless mode.
int RunWindowed(const AppOptions& options);

}  // namespace Kestrane::App
