/*
 * Moves a camera in two phases split by the game state. While the vehicle lives, FixedUpdate eases
 * the camera toward an offset from the target; once the state is Dead, LateUpdate takes over and
 * needs a wreck object. That object comes from a CameraMessage naming it, which also starts a
 * one-second wait. Until the wait ends LateUpdate closes in on the wreck, and afterwards it
 * circles it.
 */
#include "camera/CameraFollow.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SmoothDamp.h"
#include "game/GameManager.h"

namespace Kestrane::Utils {

namespace {

// False without a manager too, so FixedUpdate checks for the manager separately.
bool Dead() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == GameManager::GameStates::Dead;
}

glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float fraction) {
    return glm::slerp(from, to, std::clamp(fraction, 0.0f, 1.0f));
}

}  // namespace

void CameraFollow::Start() {
    orbitToken.Subscribe<Messages::CameraMessage>(this);
}

float CameraFollow::GoalHeight(const glm::vec3& point, const glm::vec3& turnedOffset) {
    // With the point at height 2, a turned offset of 3 gives 5, while one of -3 gives 2: a target
    // that rolls over cannot pull the goal beneath itself.
    return std::max(point.y + turnedOffset.y, point.y);
}

void CameraFollow::FixedUpdate() {
    Engine::GameObject* followed = target.Get();
    if (!Follow() || !followed || !GameManager::Instance() || Dead()) return;
    const float step = runtime().Time().DeltaTime();
    Engine::Transform& camera = transform();
    const glm::quat before = camera.Rotation();
    const glm::vec3 point = followed->transform().Position();
    const glm::vec3 turned = followed->transform().Rotation() * offset;
    // Turns fully toward the target for now; the rotation read back below serves as the goal for
    // the blend from `before`.
    if (AllowRotation) camera.LookAt(point);
    const glm::vec3 goal(point.x + turned.x, GoalHeight(point, turned), point.z + turned.z);
    camera.SetPosition(Engine::SmoothDamp(camera.Position(), goal, velocity, step, step));
    // At a step of 0.02 and a multiplier of 1 this covers 2% of the remaining turn.
    if (AllowRotation)
        camera.SetRotation(Interpolate(before, camera.Rotation(), step * lerpRoationMultiplier));
    if (CameraMinHeight > 0.1f && camera.Position().y < CameraMinHeight) {
        glm::vec3 lifted = camera.Position();
        lifted.y = CameraMinHeight;
        camera.SetPosition(lifted);
    }
}

void CameraFollow::LateUpdate() {
    Engine::GameObject* wreck = _orbitTarget.Get();
    if (!Follow() || !target || !Dead() || !wreck) return;
    const float dt = runtime().Time().DeltaTime();
    Engine::Transform& camera = transform();
    const glm::vec3 point = wreck->transform().Position();
    if (_orbitCamera) {
        camera.RotateAround(point, glm::vec3(0, 1, 0), dt * OrbitDegreesPerSecond);
        camera.LookAt(point);
        return;
    }
    const glm::vec3 turned = wreck->transform().Rotation() * offset;
    const glm::quat before = camera.Rotation();
    camera.LookAt(point);
    const glm::vec3 goal(point.x + turned.x, GoalHeight(point, turned), point.z + turned.z);
    // Clamped so that a long frame or a large multiplier stops at the goal instead of overshooting
    // it.
    const float fraction = std::clamp(dt * lerpPositionMultiplier, 0.0f, 1.0f);
    camera.SetPosition(camera.Position() + (goal - camera.Position()) * fraction);
    camera.SetRotation(Interpolate(before, camera.Rotation(), dt * lerpRoationMultiplier));
    if (CameraMinHeightDead > 0.1f && camera.Position().y < CameraMinHeightDead)
        camera.SetPosition(glm::vec3(point.x, CameraMinHeightDead, camera.Position().z));
}

void CameraFollow::handleGameMessage(const Messages::CameraMessage& message) {
    if (message.Content == Common::CAMERA_AUDIO) return;  // not a wreck: keep waiting for the real one
    if (Engine::GameObject* wreck = runtime().Find(message.Content)) {
        // Set before the wait begins, so LateUpdate can already approach the wreck during that
        // second.
        _orbitTarget = Engine::Ref<Engine::GameObject>(wreck);
        StartCoroutine(startOrbit());
    }
    // Reached even if no object has the given name, so only the first message that is not
    // CAMERA_AUDIO counts.
    orbitToken.Reset();
}

Engine::Routine CameraFollow::startOrbit() {
    co_await Engine::WaitForSeconds{1.0f};
    _orbitCamera = true;
}

}  // namespace Kestrane::Utils
