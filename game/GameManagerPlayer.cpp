// The game manager's placement of the player's vehicle: on the player start, as a repaired
// replacement, or as a newly chosen vehicle.
#include "game/GameManager.h"

#include <glm/gtc/quaternion.hpp>

#include "camera/IsometricCameraFollow.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "game/SpawnPoint.h"
#include "ui/hud/Speedometer.h"
#include "ui/hud/Tachometer.h"
#include "vehicle/VehicleController.h"

namespace Kestrane {

// Inactive children are searched too, and the first marked point wins if the world has several.
// Level loading and vehicle selection both rely on this lookup and place nothing when it returns
// null.
SpawnPoint* GameManager::FindPlayerStart() const {
    if (!CurrentGameWorld) return nullptr;
    for (SpawnPoint* point : CurrentGameWorld->GetComponentsInChildren<SpawnPoint>(true)) {
        if (point->PlayerStart) return point;
    }
    return nullptr;
}

Engine::GameObject* GameManager::FindPlayerCar(const Engine::Runtime& runtime) {
    if (GameManager* manager = Instance(); manager && manager->Player()) return manager->Player();
    return runtime.FindWithTag(Common::TAG_PLAYER);
}

bool GameManager::PlayerIsDamaged() const {
    // No live vehicle, or one without a controller, has nothing a repair could replace.
    Engine::GameObject* vehicle = _currentPlayerCar.Get();
    if (!vehicle) return false;
    auto* controller = vehicle->GetComponent<Vehicle::VehicleController>();
    return controller && controller->IsDamaged();
}

void GameManager::InstantiatePlayer(const glm::vec3& position, const glm::quat& rotation) {
    if (Engine::GameObject* live = _currentPlayerCar.Get()) runtime().Destroy(live);
    if (!CurrentPlayerCar) {
        runtime().Platform().CrashReporter().RecordError("no vehicle template", "", "InstantiatePlayer");
        return;
    }
    // From here on the new vehicle must be made known to everything that held the old one: the
    // manager's own reference first, then the camera and the gauges. The warning light is reset
    // last, since a fresh vehicle carries over no warning.
    Engine::GameObject* vehicle = runtime().Instantiate(*CurrentPlayerCar, position, rotation);
    _currentPlayerCar = Engine::Ref<Engine::GameObject>(vehicle);
    if (Engine::GameObject* camera = runtime().Find("/Camera")) {
        if (auto* follow = camera->GetComponent<IsometricCameraFollow>()) follow->SetPlayer(vehicle);
    }
    HandOverToDashboard(*vehicle);
    Kestrane::Publish<Messages::WarningLightMessage>(*this, Common::WarningLightType::None);
}

void GameManager::HandOverToDashboard(Engine::GameObject& vehicle) {
    Engine::GameObject* dashboard = Dashboard.Get();
    if (!dashboard) return;
    // A vehicle without a controller gives an empty reference, which still overwrites the gauges'
    // link to the previous vehicle.
    Engine::Ref<Vehicle::VehicleController> controller(vehicle.GetComponent<Vehicle::VehicleController>());
    // The dashboard is hidden until the run starts: its gauges are found among inactive objects too.
    if (auto* speedometer = dashboard->GetComponentInChildren<UI::Speedometer>(true))
        speedometer->vehicleController = controller;
    if (auto* tachometer = dashboard->GetComponentInChildren<UI::Tachometer>(true))
        tachometer->vehicleController = controller;
}

// The steering state and heading are read before the other overload runs, because that one
// destroys the live vehicle. They are then written to the new controller, so a button held during
// a repair keeps its effect.
void GameManager::InstantiatePlayer(const std::shared_ptr<TransformCopy>& copy) {
    Common::ButtonType turnWheelState = Common::ButtonType::None;
    bool leftPressed = false;
    bool rightPressed = false;
    // Identity rotation, used when there is no live vehicle to take a heading from.
    glm::quat heading(1, 0, 0, 0);
    if (Engine::GameObject* live = _currentPlayerCar.Get()) {
        if (auto* controller = live->GetComponent<Vehicle::VehicleController>()) {
            turnWheelState = controller->TurnWheelState;
            leftPressed = controller->LeftPressed;
            rightPressed = controller->RightPressed;
        }
        // Keeps only the turn about the vertical axis, so a car lying on its roof comes back on
        // its wheels: angles of (20, 135, 170) become (0, 135, 0).
        heading = Engine::QuaternionFromEuler({0, live->transform().EulerAngles().y, 0});
    }
    copy->rotation = heading;
    InstantiatePlayer(copy->position, heading);
    if (Engine::GameObject* fresh = _currentPlayerCar.Get()) {
        if (auto* controller = fresh->GetComponent<Vehicle::VehicleController>()) {
            controller->LeftPressed = leftPressed;
            controller->RightPressed = rightPressed;
            controller->TurnWheelState = turnWheelState;
        }
    }
}

float GameManager::StabilizerHalfHeight(const Engine::GameObject& vehicle) {
    auto* controller = vehicle.GetComponent<Vehicle::VehicleController>();
    Engine::GameObject* stabilizer = controller ? controller->Stabilizer.Get() : nullptr;
    auto* renderer = stabilizer ? stabilizer->GetComponent<Engine::Renderer>() : nullptr;
    if (!renderer) return 0;
    // Extents are already half sizes, so nothing is halved here. An extent of 0.5 with scales of
    // 0.8 and 1.5 gives 0.6.
    return renderer->WorldBounds().extents.y * stabilizer->transform().LossyScale().y *
           vehicle.transform().LossyScale().y;
}

float GameManager::GroundHeightBelow(const glm::vec3& point, float halfHeight) {
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(runtime());
    // A half height of 0, as for a vehicle without a stabilizer, would give a ray of no length, so
    // the point's own height is kept.
    if (!physics || halfHeight <= 0) return point.y;
    // Trigger volumes (waypoints, pickups) are no ground to stand on.
    auto hit = physics->Raycast(point + glm::vec3(0, 2 * halfHeight, 0), glm::vec3(0, -1, 0), 10 * halfHeight,
                                Engine::LayerMask::Everything, Engine::QueryTriggerInteraction::Ignore);
    return hit ? hit->point.y + halfHeight : point.y;
}

void GameManager::ChangeAndInstantiatePlayer(Engine::GameObject* vehicle) {
    SpawnPoint* start = FindPlayerStart();
    if (!start || !vehicle) return;
    // Must be set before the placement below, which instantiates whatever template is stored here.
    // Later repairs then use the chosen vehicle as well.
    CurrentPlayerCar = Engine::Ref<Engine::GameObject>(vehicle);
    glm::vec3 position = start->transform().Position();
    position.y = GroundHeightBelow(position, StabilizerHalfHeight(*vehicle));
    InstantiatePlayer(position, start->transform().Rotation());
    // The choice is stored by the template's name and written at once, not only when a run ends.
    SessionStats.SelectedVehicle = vehicle->Name();
    SaveSessionStats();
}

}  // namespace Kestrane
