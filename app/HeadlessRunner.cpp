#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/SteeringLog.h"

namespace Kestrane::App {
namespace {

// Without --frames or --max-seconds a headless run stops after ten minutes of game time, so it
// always ends.
constexpr int64_t DefaultHeadlessFrames = 60 * 60 * 10;

}  // namespace

int RunHeadless(const AppOptions& options) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    HeadlessDriver driver(session, options.autopilot);
    std::optional<SteeringLog> steeringLog;
    if (options.logSteering) steeringLog.emplace(stdout);

    const int64_t frames = options.frames.value_or(options.maxSeconds ? INT64_MAX : DefaultHeadlessFrames);
    for (int64_t frame = 0; frame < frames && !runtime.QuitRequested(); ++frame) {
        if (options.maxSeconds && runtime.Time().time() >= *options.maxSeconds) break;
        driver.Frame();
        if (steeringLog) steeringLog->Refresh();
    }
    std::printf("%s\n", session.SummaryLine(driver.Tally()).c_str());
    return 0;
}

}  // namespace Kestrane::App
