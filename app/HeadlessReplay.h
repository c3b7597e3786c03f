#pragma once

#include "app/AppOptions.h"

namespace Kestrane::App {

/// Plays options.replay headless at full speed: the recorded session's frames with their steps and
/// inputs, printing each run's session line as the recording's runs printed them. With
/// options.verify the exit code is 3 when the lines differ from the recorded ones (the first
/// difference is said on the standard error). A file this build cannot play throws
/// std::runtime_error with one line saying why.
int RunHeadlessReplay(const AppOptions& options);

}  // namespace Kestrane::App
