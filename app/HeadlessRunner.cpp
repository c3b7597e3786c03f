#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/HeadlessReplay.h"
#include "app/ReplayStore.h"
#include "app/SessionRecording.h"
#include "app/SteeringLog.h"
#include "engine/core/FrameProfile.h"

namespace Kestrane::App {
namespace {

// Without --frames or --max-seconds a headless session stops after ten minutes of game time per
// run, so it always ends.
constexpr double DefaultSecondsPerRun = 60 * 10;

}  // namespace

int RunHeadless(const AppOptions& options) {
    if (!options.replay.empty()) return RunHeadlessReplay(options);
    std::optional<SessionRecording> recording;
    if (!options.record.empty()) recording.emplace(options);
    GameSession session(options);
    session.Canvases().SetFillsDrawList(false);  // nothing draws it
    Engine::Runtime& runtime = session.Runtime();
    HeadlessDriver driver(session, options.autopilot, recording ? &recording->Recorder() : nullptr);
    std::optional<SteeringLog> steeringLog;
    if (options.logSteering) steeringLog.emplace(stdout);

    Engine::FrameProfile profile;
    if (options.profile) runtime.SetProfile(&profile);
    if (options.startedAt) profile.SetProcessStart(*options.startedAt);

    const double maxSeconds =
        options.maxSeconds.value_or(options.frames ? 1e18 : DefaultSecondsPerRun * options.runs);
    const size_t runs = static_cast<size_t>(options.runs);
    std::vector<std::string> printed;
    auto print = [&printed](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        printed.push_back(line);
    };
    for (int64_t frame = 0; !runtime.QuitRequested(); ++frame) {
        if ((options.frames && frame >= *options.frames) || runtime.Time().time() >= maxSeconds) break;
        if (options.profile) profile.BeginFrame();
        driver.Frame();
        if (options.profile) profile.EndFrame();
        if (steeringLog) steeringLog->Refresh();
        while (printed.size() < driver.FinishedRuns().size() && printed.size() < runs)
            print(driver.FinishedRuns()[printed.size()]);
        // The last run ends as every run does, in the load of the next scene (after the
        // advertisement its end screen may have brought up).
        if (printed.size() >= runs && driver.LastFinishedRunLeft()) break;
    }
    // Ended before its runs were done (frames, seconds, or the terms declined): the run under way.
    if (printed.size() < runs && !runtime.QuitRequested()) print(driver.CutLine());
    runtime.SetProfile(nullptr);
    if (options.profile) std::printf("%s\n", profile.SummaryLine().c_str());
    if (recording) ReplayStore().Save(options.record, recording->Encode(session, printed));
    return 0;
}

}  // namespace Kestrane::App
