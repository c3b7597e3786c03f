#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/SteeringLog.h"
#include "engine/core/FrameProfile.h"

namespace Kestrane::App {
namespace {

// Without --frames or --max-seconds a headless session stops after ten minutes of game time per
// run, so it always ends.
constexpr double DefaultSecondsPerRun = 60 * 10;

}  // namespace

int RunHeadless(const AppOptions& options) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    HeadlessDriver driver(session, options.autopilot);
    std::optional<SteeringLog> steeringLog;
    if (options.logSteering) steeringLog.emplace(stdout);

    Engine::FrameProfile profile;
    if (options.profile) runtime.SetProfile(&profile);

    const double maxSeconds =
        options.maxSeconds.value_or(options.frames ? 1e18 : DefaultSecondsPerRun * options.runs);
    const size_t runs = static_cast<size_t>(options.runs);
    size_t printed = 0;
    for (int64_t frame = 0; !runtime.QuitRequested(); ++frame) {
        if ((options.frames && frame >= *options.frames) || runtime.Time().time() >= maxSeconds) break;
        if (options.profile) profile.BeginFrame();
        driver.Frame();
        if (options.profile) profile.EndFrame();
        if (steeringLog) steeringLog->Refresh();
        for (; printed < driver.FinishedRuns().size() && printed < runs; ++printed) {
            std::printf("%s\n", driver.FinishedRuns()[printed].c_str());
            std::fflush(stdout);
        }
        // The last run ends as every run does, in the load of the next scene (after the
        // advertisement its end screen may have brought up).
        if (printed >= runs && driver.LastFinishedRunLeft()) break;
    }
    // Ended before its runs were done (frames, seconds, or the terms declined): the run under way.
    if (printed < runs && !runtime.QuitRequested()) std::printf("%s\n", driver.CutLine().c_str());
    runtime.SetProfile(nullptr);
    if (options.profile) std::printf("%s\n", profile.SummaryLine().c_str());
    return 0;
}

}  // namespace Kestrane::App
