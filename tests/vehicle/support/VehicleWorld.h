#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "game/GameManager.h"
#include "tests/support/TempFolder.h"
#include "vehicle/ButtonEventTrigger.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Testing {

/// The game as the headless runner has it (real Bullet, every template of assets/, the vehicle
/// parts set up, the two steering buttons on "GameUI"), on the test world of assets/ (flat "GROUND", a wall
/// at z = 250, a ramp rising along +x from x = 60, a static step at x = -40), as the platform "android"
/// (auto-throttle). A game manager and the skid-mark store are the scene's objects; the vehicle is placed
/// by Place().
class VehicleWorld {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    explicit VehicleWorld(const std::string& vehicleTemplate, uint64_t seed = 1,
                          Engine::PlatformKind platformKind = Engine::PlatformKind::Android);
    ~VehicleWorld();

    /// Places the vehicle at `position`, turned by Euler angles (degrees), handbrake on.
    Engine::GameObject& Place(const glm::vec3& position, const glm::vec3& eulerDegrees = {0, 0, 0});
    /// The countdown's end: the state becomes Running and GamestartMessage goes out.
    void StartRun();
    void Seconds(float seconds);
    void Frames(int count);
    /// A steering event through the hub.
    void Press(Common::ButtonType button);
    /// A finger on, or off, a steering button of the in-game canvas.
    void Hold(ButtonEventTrigger::ButtonType side);
    void LetGo(ButtonEventTrigger::ButtonType side);
    template <class TMessage, class TContent>
    void Publish(TContent content) {
        Manager().Messenger().Publish(std::make_shared<TMessage>(sender, std::move(content)));
    }

    GameManager& Manager() { return *GameManager::Instance(); }
    Engine::GameObject& Vehicle() { return *Manager().Player(); }
    Vehicle::VehicleController& Controller() { return *Vehicle().GetComponent<Vehicle::VehicleController>(); }
    /// Heading about the vertical axis, degrees in [0, 360).
    float Yaw() { return Vehicle().transform().EulerAngles().y; }

    Engine::Testing::TempFolder folder{"kestrane-vehicle"};  // removed last, after the runtime has closed
    std::unique_ptr<Engine::Platform> platform;
    Engine::PhysicsWorld physics;
    Engine::Runtime runtime;
    Engine::AnimationSystem animation{runtime};
    std::shared_ptr<Engine::Component> sender;
    ButtonEventTrigger* leftButton = nullptr;
    ButtonEventTrigger* rightButton = nullptr;
};

}  // namespace Kestrane::Testing
