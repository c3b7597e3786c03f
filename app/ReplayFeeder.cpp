/*
 * Applies one recorded frame's events to the session in their recorded order and returns the step
 * that frame must run with. Screen sizes and session events are carried out here; the rest become
 * input calls through ReplayEvents::ToCall. Feed has to come before the runtime's frame, so that
 * the input and the camera sizes are in place when it runs.
 */
#include "app/ReplayFeeder.h"

#include "app/GameSession.h"
#include "app/ReplayEvents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "replay/FrameClock.h"

namespace Kestrane::App {

float ReplayFeeder::Feed(const Replay::Frame& frame) {
    Engine::Runtime& runtime = _session.Runtime();
    for (const Replay::Event& event : frame.events) {
        if (event.kind == Replay::Event::Kind::ScreenSize) {
            _screen = {static_cast<int>(event.x), static_cast<int>(event.y)};
            _session.Canvases().SetScreenSize(_screen);
        } else if (event.kind == Replay::Event::Kind::Session) {
            if (event.code == ReplayEvents::WentToBackground) _session.PauseForBackground();
            if (event.code == ReplayEvents::PhysicsSynced) Engine::PhysicsWorld::Of(runtime).SyncStructure();
        } else if (std::optional<Engine::InputCall> call = ReplayEvents::ToCall(event)) {
            runtime.Input().Apply(*call);
        }
    }
    // Until a ScreenSize event has arrived, the cameras keep the sizes they have.
    if (_screen != glm::ivec2(0)) SizeCameras();
    // The step comes from the recorded ticks, not from the real time passed.
    return Replay::FrameClock::Seconds(frame.ticks);
}

void ReplayFeeder::SizeCameras() {
    // Every frame, as the window's renderer does: the cameras of a new scene get the size too.
    for (Engine::GameObject* root : _session.Runtime().RootObjects()) {
        for (Engine::Camera* camera : root->GetComponentsInChildren<Engine::Camera>(true))
            camera->SetPixelSize(_screen.x, _screen.y);
    }
}

}  // namespace Kestrane::App
