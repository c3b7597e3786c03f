#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/GameSession.h"

namespace Kestrane::App {
namespace {

constexpr float HeadlessFrameSeconds = 1.0f / 60.0f;
// Without --frames a headless run stops after ten minutes of game time, so it always ends.
constexpr int64_t DefaultHeadlessFrames = 60 * 60 * 10;

}  // namespace

int RunHeadless(const AppOptions& options) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    const int64_t frames = options.frames.value_or(DefaultHeadlessFrames);
    for (int64_t frame = 0; frame < frames && !runtime.QuitRequested(); ++frame) {
        runtime.Frame(HeadlessFrameSeconds);
    }
    std::printf("%s\n", session.SummaryLine().c_str());
    return 0;
}

}  // namespace Kestrane::App
