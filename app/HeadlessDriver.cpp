/*
 * Steps a session at a fixed rate, with the screen presser and the autopilot supplying the input.
 * Within a frame the controls are set first, then recorded, then consumed by the runtime, and the
 * tallies look at the result.
 */
#include "app/HeadlessDriver.h"

#include "app/GameSession.h"
#include "app/RunRecorder.h"
#include "engine/physics/PhysicsWorld.h"
#include "replay/FrameClock.h"

namespace Kestrane::App {

// The recorder is given ticks and the runtime seconds. If the two lengths differed, a replay would
// step differently from the run it recorded.
static_assert(HeadlessDriver::FrameSeconds == Replay::FrameClock::Seconds(Replay::FrameClock::HeadlessTicks));

HeadlessDriver::HeadlessDriver(GameSession& session, const std::string& autopilot, RunRecorder* recorder)
    : _session(session), _recorder(recorder), _tallies(session), _autopilot(autopilot) {}

void HeadlessDriver::Frame() {
    Engine::Runtime& runtime = _session.Runtime();
    auto& physics = Engine::PhysicsWorld::Of(runtime);
    const bool pending = physics.StructurePending();
    _screens.Press(runtime);
    _autopilot.Drive(runtime);
    // The autopilot's rays put new colliders into the simulation before the frame: a replay does too.
    const bool synced = pending && !physics.StructurePending();
    if (_recorder) _recorder->Take(Replay::FrameClock::HeadlessTicks, runtime.Input(), {}, false, synced);
    runtime.Frame(FrameSeconds);
    // AfterFrame stands on the left so that it runs every frame, with or without a recorder.
    if (_tallies.AfterFrame() && _recorder) _recorder->MarkRunStart();
}

bool HeadlessDriver::PlayUntil(GameManager::GameStates state, int maxFrames) {
    auto reached = [state] {
        GameManager* manager = GameManager::Instance();
        return manager && manager->GameState() == state;
    };
    // The state is tested before each frame, so a state already reached costs no frames.
    for (int frame = 0; frame < maxFrames && !reached(); ++frame) Frame();
    return reached();
}

}  // namespace Kestrane::App
