#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Kestrane::Utils {

/// A follower that keeps a fixed offset behind its target during the run and, once the vehicle
/// is dead and the wreck marker is named, swings over to the wreck and circles it.
class CameraFollow : public Engine::Component,
                     public GameMessenger::Interfaces::IGameMessageHandler<Messages::CameraMessage> {
public:
    glm::vec3 velocity{0.0f};                // state of the position smoothing
    bool _follow = false;                    // the follower is active
    float CameraMinHeight = 0.5f;            // lowest height during the run (ignored at 0.1 or less)
    float CameraMinHeightDead = 6;           // lowest height after the death (ignored at 0.1 or less)
    Engine::Ref<Engine::GameObject> target;  // followed during the run
    glm::vec3 offset{0.0f};                  // from the target, in the target's own axes
    float lerpPositionMultiplier = 1;        // speed of the catch-up with the wreck
    float lerpRoationMultiplier = 1;         // speed of the rotation catch-up
    bool AllowRotation = true;               // turn toward the target during the run

    /// Degrees per second the camera circles the wreck.
    static constexpr float OrbitDegreesPerSecond = 10;

    static void Fields(Engine::FieldList<CameraFollow> f) {
        f("velocity", &CameraFollow::velocity);
        f("_follow", &CameraFollow::_follow);
        f("CameraMinHeight", &CameraFollow::CameraMinHeight);
        f("CameraMinHeightDead", &CameraFollow::CameraMinHeightDead);
        f("target", &CameraFollow::target);
        f("offset", &CameraFollow::offset);
        f("lerpPositionMultiplier", &CameraFollow::lerpPositionMultiplier);
        f("lerpRoationMultiplier", &CameraFollow::lerpRoationMultiplier);
        f("AllowRotation", &CameraFollow::AllowRotation);
    }

    bool Follow() const { return _follow; }
    void SetFollow(bool follow) { _follow = follow; }
    Engine::GameObject* OrbitTarget() const { return _orbitTarget.Get(); }
    bool Orbiting() const { return _orbitCamera; }

    void handleGameMessage(const Messages::CameraMessage& message) override;
    /// Waits a second, then starts circling.
    Engine::Routine startOrbit();

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    /// The goal height: the offset's, but never below the followed point itself.
    static float GoalHeight(const glm::vec3& point, const glm::vec3& turnedOffset);

    Kestrane::Subscription orbitToken;  // until the wreck is named; released when the camera goes
    Engine::Ref<Engine::GameObject> _orbitTarget;
    bool _orbitCamera = false;
};

}  // namespace Kestrane::Utils
