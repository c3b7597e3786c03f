/*
 * Follows a player with a smoothed position and zooms an orthographic camera according to how the
 * speed changes. Messages only set state: speed messages choose a zoom direction and a PlayerDead
 * message forces it inward. LateUpdate then applies that state each frame, easing the size toward
 * one of two limits. Moving and turning stop in the Dead state, but the zoom carries on.
 */
#include "camera/IsometricCameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SmoothDamp.h"
#include "engine/render/Camera.h"
#include "game/GameManager.h"

using Kestrane::GameManager;
namespace Messages = Kestrane::Messages;

void IsometricCameraFollow::SetPlayer(Engine::GameObject* player) {
    // The first player assigned is no change; the flag is raised only when one was already set.
    if (_player) PlayerChanged = true;
    _player = Engine::Ref<Engine::GameObject>(player);
}

void IsometricCameraFollow::Start() {
    orbitToken.Subscribe<Messages::CameraMessage>(this);
    playerToken.Subscribe<Messages::BodyPartKillMessage>(this);
    speedToken.Subscribe<Messages::SpeedMessage>(this);
    if (Engine::GameObject* player = _player.Get())
        transform().SetPosition(player->transform().Position() + offset);
    _camera = Engine::Ref<Engine::Camera>(gameObject().GetComponent<Engine::Camera>());
    if (_camera) _camera->orthographicSize = MinDistance;
}

void IsometricCameraFollow::LateUpdate() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const float t = runtime().Time().SmoothDeltaTime();
    Engine::GameObject* player = _player.Get();
    if (player && manager->GameState() != GameManager::GameStates::Dead) {
        if (Follow()) MoveCamera(t);
        if (LookAt()) transform().LookAt(player->transform().Position(), glm::vec3(0, 1, 0));
    }
    if (Engine::Camera* camera = _camera.Get()) {
        // Only direction 1, speeding up, widens the view; both 0 and -1 lead to MinDistance.
        const float size = _speedDir == 1 ? MaxDistance : MinDistance;
        camera->orthographicSize = Engine::SmoothDamp(camera->orthographicSize, size, zoomVelocity,
                                                      t * CameraZoomSpeed, runtime().Time().DeltaTime());
    }
}

void IsometricCameraFollow::MoveCamera(float deltaTime) {
    Engine::GameObject* player = _player.Get();
    if (!player) return;
    transform().SetPosition(Engine::SmoothDamp(transform().Position(), player->transform().Position(),
                                               velocity, deltaTime, runtime().Time().DeltaTime()));
}

void IsometricCameraFollow::handleGameMessage(const Messages::SpeedMessage& message) {
    const auto speed = static_cast<float>(message.Content);
    // From a stored 0, speeds 10, 10, 6, 0, 0 give directions 1, 1, -1, -1, 0. A repeated non-zero
    // speed keeps the last direction, so steady driving after speeding up stays zoomed out, and
    // only a repeated zero clears it.
    if (_vehiceSpeed != speed) {
        _speedDir = _vehiceSpeed > speed ? -1 : 1;
        _vehiceSpeed = speed;
        _speedDirOld = _speedDir;
    } else if (speed != 0) {
        _speedDirOld = _speedDir;
    } else {
        _speedDir = _speedDirOld = 0;
        _vehiceSpeed = 0;
    }
}

void IsometricCameraFollow::handleGameMessage(const Messages::CameraMessage& message) {
    if (Engine::GameObject* target = runtime().Find(message.Content))
        _orbitTarget = Engine::Ref<Engine::GameObject>(target);
    // Released even when the named object is not found.
    orbitToken.Reset();  // only the first message counts
}

void IsometricCameraFollow::handleGameMessage(const Messages::BodyPartKillMessage& message) {
    if (message.Content != Kestrane::Common::BodyPartKillType::PlayerDead) return;
    // The death is handled once; later part kills no longer reach this handler.
    playerToken.Reset();
    _speedDir = -1;  // the view zooms back in
}
