#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/SteeringLog.h"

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

    const double maxSeconds =
        options.maxSeconds.value_or(options.frames ? 1e18 : DefaultSecondsPerRun * options.runs);
    size_t printed = 0;
    bool cut = true;
    for (int64_t frame = 0; !runtime.QuitRequested(); ++frame) {
        if ((options.frames && frame >= *options.frames) || runtime.Time().time() >= maxSeconds) break;
        driver.Frame();
        if (steeringLog) steeringLog->Refresh();
        for (; printed < driver.FinishedRuns().size(); ++printed) {
            std::printf("%s\n", driver.FinishedRuns()[printed].c_str());
            std::fflush(stdout);
        }
        if (printed >= static_cast<size_t>(options.runs)) {
            cut = false;
            break;
        }
    }
    // Ended before its runs were done (frames, seconds, or the terms declined): the run under way.
    if (cut && !runtime.QuitRequested()) std::printf("%s\n", driver.CutLine().c_str());
    return 0;
}

}  // namespace Kestrane::App
