#pragma once

#include "app/AppOptions.h"

namespace Kestrane::App {

/// Runs the real scene with no window and no sound device, as fast as it can. Each frame advances
/// game and real time by exactly 1/60 s whatever the wall clock does, so the same seed and inputs
/// repeat a run exactly. Prints one JSON line about the session at exit. Returns the exit code.
int RunHeadless(const AppOptions& options);

}  // namespace Kestrane::App
