// The vehicle's drive in the physics step: throttle, engine revolutions, wheel torque and brakes,
// tyre grip, the downforce, and the ground check.
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/GameManager.h"
#include "vehicle/AntiRollBar.h"
#include "vehicle/Drifter.h"
#include "vehicle/TrickBoosters.h"

namespace Kestrane::Vehicle {
namespace {

bool IsRunning() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == GameManager::GameStates::Running;
}

}  // namespace

void VehicleController::FixedUpdate() {
    if (WaitReset) return;
    UpdateThrottle();
    UpdateEngineSpeed();
    const bool airborne = wheelsOffGroundState == Common::WheelOffGround::AllStart;
    _currentTorque = _throttle == 0 || airborne ? 0.0f : TorqueForThrottle();
    Engine::Rigidbody* body = _rigidBody.Get();
    if (body && !airborne) {
        // No yaw by itself: while no button is held, only the buttons turn the car.
        if (static_cast<int>(TurnValue()) == 0) {
            glm::vec3 spin = body->AngularVelocity();
            body->SetAngularVelocity({spin.x, 0, spin.z});
        }
        body->AddForce(-transform().Up() * _speed * _downforce);
    }
    if (body && airborne && IsRunning()) ApplyTrickBoosters(*body);
    ApplyTorque(_currentTorque);
    ChangeFriction();
}

void VehicleController::ApplyTrickBoosters(Engine::Rigidbody& body) {
    const float k = _speed * _boosterForce;
    if (trickBoosterType == Common::TrickBoosterType::Front) {
        TurnAsOnePiece(k);
        return;
    }
    AirborneFrame frame;
    frame.position = transform().Position();
    frame.forward = transform().Forward();
    frame.up = transform().Up();
    for (const PointForce& push : TrickBoosterForces(trickBoosterType, _steering, frame, k))
        body.AddForceAtPosition(push.force, push.point);
}

void VehicleController::TurnAsOnePiece(float k) {
    if (!SteersInAir(_steering)) return;  // before gathering the car's bodies, each step in the air
    const Engine::Rigidbody* chassis = _rigidBody.Get();
    if (!chassis) return;
    // The car as one piece: the chassis and the parts still on it (a part that has come off has
    // left the vehicle's hierarchy), about their common centre of mass.
    const std::vector<Engine::Rigidbody*>& bodies = PieceBodies();
    float mass = 0;
    glm::vec3 weighted(0.0f);
    glm::vec3 momentum(0.0f);
    for (const Engine::Rigidbody* part : bodies) {
        if (part->IsKinematic()) continue;
        mass += part->Mass();
        weighted += part->WorldCenterOfMass() * part->Mass();
        momentum += part->Velocity() * part->Mass();
    }
    if (mass <= 0) return;
    const glm::vec3 center = weighted / mass;
    // Each body's own turning inertia about its vertical, plus its mass at its level distance.
    float inertia = 0;
    for (const Engine::Rigidbody* part : bodies) {
        if (part->IsKinematic()) continue;
        const glm::vec3 arm = part->WorldCenterOfMass() - center;
        inertia += part->InertiaTensor().y + part->Mass() * (arm.x * arm.x + arm.z * arm.z);
    }
    const float step = runtime().Time().FixedDeltaTime();
    const std::optional<glm::vec3> spin =
        FrontTurnSpin(_steering, chassis->AngularVelocity(), transform().Forward(), inertia, k, step);
    if (!spin) return;
    // Every body moves as a point of the one car: its flight (the centre's velocity) is kept. The
    // step's drag divides each body's velocity by 1 + drag × step, and the bodies' drags differ
    // (the chassis's angular drag of 2.5 against its parts' 0.05): left alone, it would brake the
    // chassis's spin alone, and the parts' joints would carry the difference (tens of kN at
    // 2 rad/s, enough to tear a fender off at 3). So each body starts the step with what its drag
    // will take: the held spin is the car's, and its flight is slowed by the chassis's drag.
    const glm::vec3 flight = momentum / mass;
    const float chassisDrag = 1 + chassis->Drag() * step;
    for (Engine::Rigidbody* part : bodies) {
        if (part->IsKinematic()) continue;
        part->SetAngularVelocity(*spin * (1 + part->AngularDrag() * step));
        part->SetVelocity(RigidPointVelocity(flight, *spin, center, part->WorldCenterOfMass()) *
                          ((1 + part->Drag() * step) / chassisDrag));
    }
}

const std::vector<Engine::Rigidbody*>& VehicleController::PieceBodies() {
    const Engine::Runtime& scene = runtime();
    if (_bodiesHierarchy != scene.HierarchyVersion() || _bodiesScene != scene.SceneChanges()) {
        gameObject().GetComponentsInChildren(_hierarchyBodies, true);
        _bodiesHierarchy = scene.HierarchyVersion();
        _bodiesScene = scene.SceneChanges();
    }
    // Switching an object on or off changes neither count, so activity is read each time.
    _pieceBodies.clear();
    for (Engine::Rigidbody* body : _hierarchyBodies) {
        if (!body->IsDestroyed() && body->gameObject().ActiveInHierarchy()) _pieceBodies.push_back(body);
    }
    return _pieceBodies;
}

void VehicleController::UpdateThrottle() {
    if (!ThrottleInput.empty()) _throttle = static_cast<int>(GetInput(ThrottleInput));
    if (_autoThrottle) _throttle = 1;
    if (_requestReverse) _throttle = -1;
    if (batteryDead) _throttle = 0;
}

void VehicleController::UpdateEngineSpeed() {
    float wheelRpm = 0;
    for (const auto& wheel : _driveWheel) {
        if (const Engine::WheelCollider* collider = wheel.Get()) wheelRpm += collider->Rpm();
    }
    const float engineRpm = wheelRpm * 0.5f * _differentialGearing;
    if (RequestReset) {
        if (_rpmToEngine > 0 && _rpmToEngine <= engineRpm - static_cast<float>(RPMStep)) RequestReset = false;
    } else {
        _rpmToEngine = engineRpm;
    }
    _currentRPM = static_cast<int>(_rpmToEngine);
}

float VehicleController::TorqueForThrottle() const {
    float torque = _motorTorqueRPM.Evaluate(_rpmToEngine) * _differentialGearing;
    if (GameManager* manager = GameManager::Instance(); manager && manager->SessionStats.Level >= 2)
        torque += TorqueForLevel * static_cast<float>(manager->SessionStats.Level);
    if (_boostSpeedEnabled) torque += _boostCurve.Evaluate(_speed);
    return torque * static_cast<float>(_throttle);
}

void VehicleController::ApplyTorque(float torque) {
    if (AntiRollBar* bar = antiRollBar.Get()) {
        for (const AntiRollBar::Axle& axle : bar->axles) {
            const float brake = _handbrake && axle.Motor && !axle.Steering ? _handbrakeForce : 0.0f;
            if (!axle.Alive) continue;
            for (const auto& wheel : {axle.wheelLeft, axle.wheelRight}) {
                if (Engine::WheelCollider* collider = wheel.Get()) {
                    collider->SetBrakeTorque(brake);
                    collider->SetMotorTorque(axle.Motor ? torque : 0.0f);
                }
            }
        }
    }
    _currentTorque = torque;
}

void VehicleController::ChangeFriction() {
    AntiRollBar* bar = antiRollBar.Get();
    if (!bar) return;
    const Drifter* drifter = _drifter.Get();
    const bool drifting = drifter && drifter->DriftState() == Drifter::Drift::Start;
    const float forward = (drifting ? WheelDriftForwardStiffness : WheelForwardStiffness).Evaluate(_speed);
    const float sideways = (drifting ? WheelDriftSidewaysStiffness : WheelSidewaysStiffness).Evaluate(_speed);
    for (const AntiRollBar::Axle& axle : bar->axles) {
        if (!axle.Alive) continue;
        for (const auto& wheel : {axle.wheelLeft, axle.wheelRight}) {
            if (Engine::WheelCollider* collider = wheel.Get()) {
                collider->forwardFriction.stiffness = forward;
                collider->sidewaysFriction.stiffness = sideways;
            }
        }
    }
}

void VehicleController::SetPhysics(float, float engineRPM, const glm::vec3& velocity,
                                   const glm::vec3& angularVelocity, float speed,
                                   const glm::vec3& lastPosition, float distance) {
    RequestReset = true;
    _rpmToEngine = engineRPM;
    _speed = speed;
    if (Engine::Rigidbody* body = _rigidBody.Get()) {
        body->SetVelocity(velocity);
        body->SetAngularVelocity(angularVelocity);
    }
    _lastPosition = lastPosition;
    _distance = distance;
    WaitReset = false;
}

bool VehicleController::IsGrounded() {
    const int64_t frame = runtime().Time().FrameCount();
    if (_lastGroundCheck == frame) return _isGrounded;
    _lastGroundCheck = frame;
    _isGrounded = true;
    for (const auto& wheel : wheels) {
        Engine::WheelCollider* collider = wheel.Get();
        if (!AntiRollBar::IsAttached(collider)) continue;
        if (!collider->gameObject().ActiveInHierarchy() || !collider->IsGrounded()) _isGrounded = false;
    }
    return _isGrounded;
}

}  // namespace Kestrane::Vehicle
