#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/SteeringLog.h"
#include "engine/core/FrameProfile.h"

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

    Engine::FrameProfile profile;
    if (options.profile) runtime.SetProfile(&profile);

    const int64_t frames = options.frames.value_or(options.maxSeconds ? INT64_MAX : DefaultHeadlessFrames);
    for (int64_t frame = 0; frame < frames && !runtime.QuitRequested(); ++frame) {
        if (options.maxSeconds && runtime.Time().time() >= *options.maxSeconds) break;
        if (options.profile) profile.BeginFrame();
        driver.Frame();
        if (options.profile) profile.EndFrame();
        if (steeringLog) steeringLog->Refresh();
    }
    runtime.SetProfile(nullptr);
    // Before the session's line, which stays the last one.
    if (options.profile) std::printf("%s\n", profile.SummaryLine().c_str());
    std::printf("%s\n", session.SummaryLine(driver.Tally()).c_str());
    return 0;
}

}  // namespace Kestrane::App
