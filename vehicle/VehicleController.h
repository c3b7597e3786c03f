#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/Messages.h"
#include "game/Subscription.h"

class ButtonEventTrigger;
class Drifter;

namespace Engine {
class ParticleSystem;
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace Kestrane::Vehicle {

class AntiRollBar;

/// Drives the player's vehicle: turns the steering buttons into a wheel angle, keeps the engine
/// turning by itself on phones, turns wheel speed into engine revolutions and those into wheel
/// torque through the tuning curves, reports speed and distance every frame, presses the car onto
/// the road in proportion to its speed and reacts to the run's events (battery, boost, death, a
/// short reverse when the nose is stuck). Speeds are km/h, angles degrees.
class VehicleController : public Engine::Component {
public:
    // Tuning (set per vehicle template).
    std::string ThrottleInput = "Vertical";  // input axis of the throttle; empty: none
    std::string TurnInput = "Horizontal";    // input axis of the steering
    Engine::AnimationCurve TurnInputCurve = StraightCurve({{-1, -1}, {1, 1}});
    int MinRPM = 0;
    int MaxRPM = 7000;  // full scale of the tachometer
    int RPMStep = 100;  // margin before a held engine speed is released
    Engine::AnimationCurve _motorTorque = StraightCurve({{0, 200}, {50, 300}, {200, 0}});
    /// Torque (N m at the engine) by engine revolutions per minute.
    Engine::AnimationCurve _motorTorqueRPM = StraightCurve({{0, 0}, {1500, 100}, {4500, 300}, {7000, 0}});
    float TorqueForLevel = 25;  // extra torque per game level from level 2 on
    /// Extra torque by speed (km/h) while the speed boost is on.
    Engine::AnimationCurve _boostCurve = StraightCurve({{0, 6000}, {50, 900}, {125, 300}, {200, 100}});
    float _boostSpeedTime = 5;  // seconds of a speed boost, read by the boost gauge
    float _brakeForce = 1500;
    float _handbrakeForce = 500;  // brake torque of the handbrake, N m
    float _batteryLife = 25;      // seconds of driving on a full battery
    bool ModifyCenterOfMass = false;
    glm::vec3 CenterOfMass{0.0f};  // local centre of mass applied on creation when ModifyCenterOfMass
    /// Object whose renderer the spawn logic measures; removed when the car starts.
    Engine::Ref<Engine::GameObject> Stabilizer;
    Engine::Bounds StabilizerBounds;  // the stabilizer's renderer bounds, kept when it is removed
    /// Exhaust smoke: thick at full throttle, thin otherwise, none on the handbrake.
    std::vector<Engine::Ref<Engine::ParticleSystem>> ExhaustParticles;
    Common::TrickBoosterType trickBoosterType = Common::TrickBoosterType::Straight;
    float _boosterForce = 150;  // strength of the in-air control
    /// Tyre grip stiffness by speed (km/h), normally and while drifting.
    Engine::AnimationCurve WheelForwardStiffness = StraightCurve({{0, 3}, {1, 1}});
    Engine::AnimationCurve WheelSidewaysStiffness = StraightCurve({{0, 3}, {1, 1}});
    Engine::AnimationCurve WheelDriftForwardStiffness = StraightCurve({{0, 3}, {1, 1}});
    Engine::AnimationCurve WheelDriftSidewaysStiffness = StraightCurve({{0, 3}, {1, 1}});
    float criticalSpeed = 5;  // m/s: the wheels take stepsBelow sub-steps below it, stepsAbove above
    int stepsBelow = 5;
    int stepsAbove = 1;

    // Run state that other components read and the game manager carries across a replacement.
    Common::ButtonType TurnWheelState = Common::ButtonType::None;
    bool RightPressed = false;
    bool LeftPressed = false;
    bool batteryDead = false;
    bool RequestReset = false;  // engine revolutions held, speed not re-measured
    bool WaitReset = false;     // per-frame and per-step work skipped
    float BatteryLifeCurrent = 0;
    Common::WheelOffGround wheelsOffGroundState = Common::WheelOffGround::None;
    bool Jumping = false;

    static void Fields(Engine::FieldList<VehicleController> f);
    /// A curve through (time, value) points joined by straight lines.
    static Engine::AnimationCurve StraightCurve(std::initializer_list<std::pair<float, float>> points);

    VehicleController();
    /// Copies take the tuning only; the run state starts afresh in every copy.
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    // Properties.
    float Speed() const { return _speed; }
    /// Speed is measured from the body every frame; this sets it for a vehicle without one.
    void SetSpeed(float kilometresPerHour) { _speed = kilometresPerHour; }
    float Steering() const { return _steering; }
    void SetSteering(float value);
    float SteeringAngle() const { return _steeringAngle; }
    void SetSteeringAngle(float value) { _steeringAngle = value; }
    float SteeringSpeed() const { return _steeringSpeed; }
    void SetSteeringSpeed(float value);
    float JumpVelocity() const { return _jumpVelocity; }
    void SetJumpVelocity(float value);
    float Downforce() const { return _downforce; }
    void SetDownforce(float value) { _downforce = value; }
    float DifferentialGearing() const { return _differentialGearing; }
    void SetDifferentialGearing(float value) { _differentialGearing = value; }
    float BrakeForce() const { return _brakeForce; }
    float HandbrakeFroce() const { return _handbrakeForce; }
    bool Handbrake() const { return _handbrake; }
    void SetHandbrake(bool engaged) { _handbrake = engaged; }
    int CurrentRPM() const { return _currentRPM; }
    float BatteryLife() const { return _batteryLife; }
    bool BoostSpeedEnabled() const { return _boostSpeedEnabled; }
    float BoostSpeedTime() const { return _boostSpeedTime; }
    bool IsPlayer() const { return _isPlayer; }
    void SetIsPlayer(bool value) { _isPlayer = value; }
    bool IsDead() const { return _isDead; }
    bool IsSteeringLeft() const { return _steering < -0.1f; }
    bool IsSteeringRight() const { return _steering > 0.1f; }
    int Throttle() const { return _throttle; }
    float CurrentTorque() const { return _currentTorque; }
    float rpmToEngine() const { return _rpmToEngine; }
    float Distance() const { return _distance; }
    glm::vec3 LastPosition() const { return _lastPosition; }
    bool IsReversing() const { return _requestReverse; }
    /// Every attached, active wheel touches the ground (asked at most once a frame; a vehicle with
    /// no wheels left is grounded).
    bool IsGrounded();
    /// All wheels, axle by axle, left before right.
    const std::vector<Engine::Ref<Engine::WheelCollider>>& Wheels() const { return wheels; }

    // Message handlers and the steering listener.
    void turnWheelsAction(const Messages::ButtonEventMessage& message);
    void handlePowerUpMessage(const Messages::PowerUpMessage& message);
    void wheelsOffGround(const Messages::WheelsOffGroundMessage& message);
    void handleGameMessage(const Messages::BodyPartKillMessage& message);
    void ApplyTorque(float torque);
    void ChangeFriction();

    float GetInput(const std::string& input) const;
    void enableHandbrake();
    void bindButtons(bool release);
    /// One second of reverse, asked for by the nose trigger when the car is stuck.
    void RequestReverse();
    /// True when not running, or once the vehicle body has lost a part (or there is no body).
    bool IsDamaged() const;
    /// Restores a motion snapshot: the engine speed and the shown speed are held (RequestReset)
    /// until the wheels catch up. `torque` is not used.
    void SetPhysics(float torque, float engineRPM, const glm::vec3& velocity,
                    const glm::vec3& angularVelocity, float speed, const glm::vec3& lastPosition,
                    float distance);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine startCar(bool wait);
    Engine::Routine StopReverse(float delay);
    /// The turn input, -1, 0 or 1 (a curve or analog stick may give values between on desktop).
    float TurnValue() const;
    void ReportSpeedAndDistance();
    void UpdateExhaust();
    void FindWheels();
    void SteerWheels(float turn);
    /// The steering buttons' forces while all four wheels are off the ground.
    void ApplyTrickBoosters(Engine::Rigidbody& body);
    /// The Front kind's turn of the whole car as one piece (see FrontTurn).
    void TurnAsOnePiece(float k);
    /// The bodies of the car as one piece: the chassis and the parts still on it, in hierarchy order.
    const std::vector<Engine::Rigidbody*>& PieceBodies();
    void UpdateThrottle();
    void UpdateEngineSpeed();
    float TorqueForThrottle() const;
    /// The dead vehicle stops listening to the run (all but the start of the game).
    void ReleaseSubscriptions();

    float _steeringAngle = 30;    // largest wheel angle
    float _steeringSpeed = 0.2f;  // fraction of the remaining angle turned per frame
    float _jumpVelocity = 1.3f;
    float _downforce = 1;  // per km/h
    float _differentialGearing = 16;
    bool _handbrake = false;
    int _currentRPM = 0;
    bool _boostSpeedEnabled = false;
    bool _isPlayer = true;
    bool _isDead = false;
    bool _autoThrottle = false;
    bool _requestReverse = false;
    float _steering = 0;
    int _throttle = 0;
    float _speed = 0;
    float _currentTorque = 0;
    float _rpmToEngine = 0;
    float _distance = 0;
    glm::vec3 _lastPosition{0.0f};
    bool _isGrounded = false;
    int64_t _lastGroundCheck = -1;
    Engine::Ref<Engine::Rigidbody> _rigidBody;
    // Every body below the vehicle, inactive ones too (PieceBodies leaves those out), found again
    // only when the hierarchy or the scene changed: steering in the air asks each physics step.
    std::vector<Engine::Rigidbody*> _hierarchyBodies;
    std::vector<Engine::Rigidbody*> _pieceBodies;
    uint64_t _bodiesHierarchy = UINT64_MAX;
    uint64_t _bodiesScene = UINT64_MAX;
    Engine::Ref<AntiRollBar> antiRollBar;
    Engine::Ref<Drifter> _drifter;  // its drift state loosens the grip
    std::vector<Engine::Ref<Engine::WheelCollider>> wheels;
    std::vector<Engine::Ref<Engine::WheelCollider>> _driveWheel;
    std::vector<Engine::Ref<Engine::WheelCollider>> _turnWheel;
    // Released when the vehicle goes; all but the start of the game when it dies.
    Subscription wheelOffGroundToken;
    Subscription _turnWheelToken;
    Subscription _powerUptoken;
    Subscription _bodyPartKillToken;
    Subscription _gamestartToken;
    std::vector<std::pair<Engine::Ref<ButtonEventTrigger>, uint64_t>> _boundButtons;
};

}  // namespace Kestrane::Vehicle
