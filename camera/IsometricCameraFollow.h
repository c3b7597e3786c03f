#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Engine {
class Camera;
}

/// The game's orthographic camera: trails the player's vehicle, zooms out while it speeds up and
/// back in when it holds speed or slows down, and zooms in when the vehicle dies. The game manager
/// hands it every new vehicle through SetPlayer.
class IsometricCameraFollow
    : public Engine::Component,
      public GameMessenger::Interfaces::IGameMessageHandler<Kestrane::Messages::SpeedMessage>,
      public GameMessenger::Interfaces::IGameMessageHandler<Kestrane::Messages::CameraMessage>,
      public GameMessenger::Interfaces::IGameMessageHandler<Kestrane::Messages::BodyPartKillMessage> {
public:
    float zoomVelocity = 0;    // state of the zoom smoothing
    glm::vec3 velocity{0.0f};  // state of the position smoothing
    bool _lookAt = false;      // turn toward the player every frame
    bool _follow = false;      // move with the player
    Engine::Ref<Engine::GameObject> _player;
    bool PlayerChanged = false;   // a player replaced an earlier one
    glm::vec3 offset{0.0f};       // from the player, applied once on start
    float CameraZoomSpeed = 100;  // zoom smoothing time in frames
    float MinDistance = 8;        // orthographic size when not speeding up
    float MaxDistance = 12;       // orthographic size while speeding up

    static void Fields(Engine::FieldList<IsometricCameraFollow> f) {
        f("zoomVelocity", &IsometricCameraFollow::zoomVelocity);
        f("velocity", &IsometricCameraFollow::velocity);
        f("_lookAt", &IsometricCameraFollow::_lookAt);
        f("_follow", &IsometricCameraFollow::_follow);
        f("_player", &IsometricCameraFollow::_player);
        f("PlayerChanged", &IsometricCameraFollow::PlayerChanged);
        f("offset", &IsometricCameraFollow::offset);
        f("CameraZoomSpeed", &IsometricCameraFollow::CameraZoomSpeed);
        f("MinDistance", &IsometricCameraFollow::MinDistance);
        f("MaxDistance", &IsometricCameraFollow::MaxDistance);
    }

    bool LookAt() const { return _lookAt; }
    void SetLookAt(bool lookAt) { _lookAt = lookAt; }
    bool Follow() const { return _follow; }
    void SetFollow(bool follow) { _follow = follow; }
    Engine::GameObject* Player() const { return _player.Get(); }
    void SetPlayer(Engine::GameObject* player);
    /// The direction of the last speeds received: -1 slowing, 0 stopped, 1 speeding up.
    int SpeedDirection() const { return _speedDir; }
    /// What the wreck marker's CameraMessage named, if found.
    Engine::GameObject* OrbitTarget() const { return _orbitTarget.Get(); }

    void handleGameMessage(const Kestrane::Messages::SpeedMessage& message) override;
    void handleGameMessage(const Kestrane::Messages::CameraMessage& message) override;
    void handleGameMessage(const Kestrane::Messages::BodyPartKillMessage& message) override;
    /// One smoothing step toward the player.
    void MoveCamera(float deltaTime);

    void Start() override;
    void LateUpdate() override;

private:
    Kestrane::Subscription orbitToken, playerToken, speedToken;  // released when the camera goes
    Engine::Ref<Engine::GameObject> _orbitTarget;
    Engine::Ref<Engine::Camera> _camera;
    float _vehiceSpeed = 0;
    int _speedDir = 0;
    int _speedDirOld = 0;
};
