/*
 * Feeds a recording's frames back through a fresh session and compares the printed session lines
 * with the recorded ones. The setup supplies both the recording and the options the session is
 * built with. Each recorded frame goes through the feeder, which returns the step to run, and then
 * the tallies pick up runs that finished. The comparison at the end decides the message and the
 * exit code.
 */
#include "app/HeadlessReplay.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ReplayFeeder.h"
#include "app/ReplaySetup.h"
#include "app/RunTallies.h"
#include "app/SteeringLog.h"
#include "engine/core/FrameProfile.h"

namespace Kestrane::App {
namespace {

constexpr int MismatchExitCode = 3;

/// Says where the played lines first differ from the recorded ones; empty when they are the same.
std::string FirstDifference(const std::vector<std::string>& recorded,
                            const std::vector<std::string>& played) {
    for (size_t index = 0; index < recorded.size() || index < played.size(); ++index) {
        if (index >= played.size()) return "the replay printed no line " + std::to_string(index + 1);
        if (index >= recorded.size())
            return "the replay printed a line the recording has not: " + played[index];
        if (recorded[index] != played[index])
            return "line " + std::to_string(index + 1) + " differs: recorded " + recorded[index] +
                   ", replayed " + played[index];
    }
    return {};
}

}  // namespace

int RunHeadlessReplay(const AppOptions& options) {
    ReplaySetup setup(options);
    const Replay::Recording& recording = setup.Recording();
    GameSession session(setup.SessionOptions());
    session.Canvases().SetFillsDrawList(false);  // nothing draws it
    Engine::Runtime& runtime = session.Runtime();
    RunTallies tallies(session);
    ReplayFeeder feeder(session);
    std::optional<SteeringLog> steeringLog;
    if (options.logSteering) steeringLog.emplace(stdout);
    Engine::FrameProfile profile;
    if (options.profile) runtime.SetProfile(&profile);
    if (options.startedAt) profile.SetProcessStart(*options.startedAt);

    // Its size doubles as the index of the next finished run to print, so a run is printed once
    // even when several finish together.
    std::vector<std::string> printed;
    auto print = [&printed](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        printed.push_back(line);
    };
    for (const Replay::Frame& frame : recording.frames) {
        if (runtime.QuitRequested()) break;
        if (options.profile) profile.BeginFrame();
        runtime.Frame(feeder.Feed(frame));
        if (options.profile) profile.EndFrame();
        tallies.AfterFrame();
        if (steeringLog) steeringLog->Refresh();
        while (printed.size() < tallies.FinishedRuns().size()) print(tallies.FinishedRuns()[printed.size()]);
    }
    // The recording ended in a run under way, as its own session did.
    if (printed.size() < recording.sessionLines.size() && !runtime.QuitRequested()) print(tallies.CutLine());
    // The profile is a local destroyed before the session, so the runtime must let go of its
    // address first.
    runtime.SetProfile(nullptr);
    if (options.profile) std::printf("%s\n", profile.SummaryLine().c_str());

    const std::string difference = FirstDifference(recording.sessionLines, printed);
    if (difference.empty()) return 0;
    std::fprintf(stderr, "kestrane: %s does not repeat its recording: %s\n", options.replay.c_str(),
                 difference.c_str());
    // The difference is reported either way, but only verify turns it into a failing exit code.
    return options.verify ? MismatchExitCode : 0;
}

}  // namespace Kestrane::App
