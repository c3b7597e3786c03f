/*
 * Runs the vehicle outside the physics step: it gathers wheels and subscriptions, starts the car,
 * turns input into wheel angles and publishes speed and distance. Awake fills the wheel lists that
 * the other methods loop over, and Start either launches the car at once or holds it on the
 * handbrake until the game starts. Messages and button listeners mostly just set flags and state;
 * Update and the physics step read them later, so an event takes effect on the next frame or step.
 * A run on a flat battery ends in Update, once the braked car has nearly stopped.
 */
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/GameHub.h"
#include "game/GameManager.h"
#include "vehicle/AntiRollBar.h"
#include "vehicle/ButtonEventTrigger.h"
#include "vehicle/Drifter.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehiclePartCollision.h"

namespace Kestrane::Vehicle {
namespace {

using Common::ButtonType;
using GameStates = GameManager::GameStates;

/// The exhaust's rate at full throttle, particles a second.
constexpr float MostExhaustPerSecond = 100.0f;

// Without a game manager this counts as not running, so axes read 0 and button events are dropped.
bool IsRunning() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == GameStates::Running;
}

// An inactive object ends the descent, so it and its whole subtree keep the tags they had.
void TagTree(Engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    object.SetTag(std::string(Common::TAG_PLAYER));
    for (Engine::Transform* child : object.transform().Children()) TagTree(child->gameObject());
}

}  // namespace

// Copies of a vehicle take over declared fields only (CopiesDeclaredFieldsOnly), so a tuning
// member missing from this list would fall back to its default in each copy.
void VehicleController::Fields(Engine::FieldList<VehicleController> f) {
    f("ThrottleInput", &VehicleController::ThrottleInput);
    f("TurnInput", &VehicleController::TurnInput);
    f("TurnInputCurve", &VehicleController::TurnInputCurve);
    f("MinRPM", &VehicleController::MinRPM);
    f("MaxRPM", &VehicleController::MaxRPM);
    f("RPMStep", &VehicleController::RPMStep);
    f("_motorTorque", &VehicleController::_motorTorque);
    f("_motorTorqueRPM", &VehicleController::_motorTorqueRPM);
    f("TorqueForLevel", &VehicleController::TorqueForLevel);
    f("_differentialGearing", &VehicleController::_differentialGearing);
    f("_boostCurve", &VehicleController::_boostCurve);
    f("_boostSpeedTime", &VehicleController::_boostSpeedTime);
    f("_brakeForce", &VehicleController::_brakeForce);
    f("_handbrakeForce", &VehicleController::_handbrakeForce);
    f("_batteryLife", &VehicleController::_batteryLife);
    f("_steeringAngle", &VehicleController::_steeringAngle);
    f("_steeringSpeed", &VehicleController::_steeringSpeed);
    f("_jumpVelocity", &VehicleController::_jumpVelocity);
    f("ModifyCenterOfMass", &VehicleController::ModifyCenterOfMass);
    f("CenterOfMass", &VehicleController::CenterOfMass);
    f("Stabilizer", &VehicleController::Stabilizer);
    f("_downforce", &VehicleController::_downforce);
    f("ExhaustParticles", &VehicleController::ExhaustParticles);
    f("trickBoosterType", &VehicleController::trickBoosterType);
    f("_boosterForce", &VehicleController::_boosterForce);
    f("_isPlayer", &VehicleController::_isPlayer);
    f("WheelForwardStiffness", &VehicleController::WheelForwardStiffness);
    f("WheelSidewaysStiffness", &VehicleController::WheelSidewaysStiffness);
    f("WheelDriftForwardStiffness", &VehicleController::WheelDriftForwardStiffness);
    f("WheelDriftSidewaysStiffness", &VehicleController::WheelDriftSidewaysStiffness);
    f("criticalSpeed", &VehicleController::criticalSpeed);
    f("stepsBelow", &VehicleController::stepsBelow);
    f("stepsAbove", &VehicleController::stepsAbove);
}

// Keys start with flat tangents, and MakeLinearTangents then gives them the slopes of the joining
// lines. The default _motorTorqueRPM, for example, yields 200 at 3000 rpm, halfway between (1500,
// 100) and (4500, 300).
Engine::AnimationCurve VehicleController::StraightCurve(
    std::initializer_list<std::pair<float, float>> points) {
    std::vector<Engine::Keyframe> keys;
    for (auto [time, value] : points) keys.push_back({time, value, 0, 0});
    Engine::AnimationCurve curve(std::move(keys));
    curve.MakeLinearTangents();
    return curve;
}

VehicleController::VehicleController() = default;

// For a player vehicle the next running Update overwrites this value from the turn input; it lasts
// only while _isPlayer is off.
void VehicleController::SetSteering(float value) {
    _steering = std::clamp(value, -1.0f, 1.0f);
}
// The value is the share of the remaining angle turned per frame: above 1 the wheels would
// overshoot, and at 0 they would never move.
void VehicleController::SetSteeringSpeed(float value) {
    _steeringSpeed = std::clamp(value, 0.001f, 1.0f);
}
void VehicleController::SetJumpVelocity(float value) {
    _jumpVelocity = std::clamp(value, 1.0f, 1.5f);
}

void VehicleController::Awake() {
    TagTree(gameObject());
    // Must come before the uses of _rigidBody below, which FindWheels sets.
    FindWheels();
    auto parts = gameObject().GetComponentsInChildren<VehiclePartCollision>();
    // Each part's DeathWeight is raised to at least an even share of the body's mass. With a mass
    // of 1200 and 6 parts the floor is 200, while a part already at 250 keeps 250. The empty check
    // also keeps the division from being by zero.
    if (Engine::Rigidbody* body = _rigidBody.Get(); body && !parts.empty()) {
        for (VehiclePartCollision* part : parts)
            part->DeathWeight = std::max(part->DeathWeight, body->Mass() / static_cast<float>(parts.size()));
    }
    if (Engine::Rigidbody* body = _rigidBody.Get(); body && ModifyCenterOfMass)
        body->SetCenterOfMass(CenterOfMass);
    wheelOffGroundToken.Subscribe<Messages::WheelsOffGroundMessage>(
        [this](const Messages::WheelsOffGroundMessage& message) { wheelsOffGround(message); });
    // Button events can also arrive through the listeners added in bindButtons. Handling the same
    // event twice in a row is harmless, because turnWheelsAction sets state and does not toggle
    // it.
    _turnWheelToken.Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) { turnWheelsAction(message); });
    _powerUptoken.Subscribe<Messages::PowerUpMessage>(
        [this](const Messages::PowerUpMessage& message) { handlePowerUpMessage(message); });
    _bodyPartKillToken.Subscribe<Messages::BodyPartKillMessage>(this);
}

// Rebuilds the lists from scratch, so a second call adds no duplicates. Wheels are sorted by
// whether their axle steers, not by its Motor flag: _driveWheel holds the non-steering ones, whose
// revolutions UpdateEngineSpeed sums and halves, while ApplyTorque goes by Motor.
void VehicleController::FindWheels() {
    antiRollBar = Engine::Ref<AntiRollBar>(gameObject().GetComponent<AntiRollBar>());
    _drifter = Engine::Ref<Drifter>(gameObject().GetComponent<Drifter>());
    _rigidBody = Engine::Ref<Engine::Rigidbody>(gameObject().GetComponent<Engine::Rigidbody>());
    wheels.clear();
    _turnWheel.clear();
    _driveWheel.clear();
    // Without an anti-roll bar the lists stay empty and the wheel loops do nothing, but the body
    // is still known.
    if (!antiRollBar) return;
    for (const AntiRollBar::Axle& axle : antiRollBar->axles) {
        for (const auto& wheel : {axle.wheelLeft, axle.wheelRight}) {
            wheels.push_back(wheel);
            (axle.Steering ? _turnWheel : _driveWheel).push_back(wheel);
        }
    }
}

void VehicleController::OnEnable() {
    for (const auto& wheel : wheels) {
        if (AntiRollBar::IsAttached(wheel.Get()))
            wheel->ConfigureVehicleSubsteps(criticalSpeed, stepsBelow, stepsAbove);
    }
}

void VehicleController::Start() {
    for (const auto& exhaust : ExhaustParticles) {
        // Room for the highest rate UpdateExhaust aims at, as its target is clamped to the same
        // constant.
        if (Engine::ParticleSystem* emitter = exhaust.Get()) emitter->MakeRoomForRate(MostExhaustPerSecond);
    }
    if (IsRunning()) {
        StartCoroutine(startCar(false));
    } else {
        enableHandbrake();
        _gamestartToken.Subscribe<Messages::GamestartMessage>(
            [this](const Messages::GamestartMessage&) { StartCoroutine(startCar(true)); });
    }
    bindButtons(false);
}

// The listeners capture this, so they have to be removed before the vehicle goes. After a death
// the list is already empty and the call does nothing.
void VehicleController::OnDestroy() {
    bindButtons(true);
}

void VehicleController::ReleaseSubscriptions() {
    for (Subscription* token : {&_powerUptoken, &_turnWheelToken, &wheelOffGroundToken, &_bodyPartKillToken})
        token->Reset();
}

// Sets the wheels as well as the flag, so the brakes hold even before the first physics step reads
// _handbrake.
void VehicleController::enableHandbrake() {
    _handbrake = true;
    // Every wheel at once; from the next physics step on, ApplyTorque brakes only the driven
    // wheels that do not steer.
    for (const auto& wheel : wheels) {
        if (!AntiRollBar::IsAttached(wheel.Get())) continue;
        wheel->SetMotorTorque(0.0001f);
        wheel->SetBrakeTorque(_handbrakeForce);
    }
}

Engine::Routine VehicleController::startCar(bool wait) {
    if (wait) co_await Engine::WaitForSeconds{0.1};
    if (Engine::GameObject* stabilizer = Stabilizer.Get()) {
        stabilizer->SetActive(false);
        // The bounds have to be read before the object is destroyed; StabilizerBounds is what
        // remains of it.
        if (auto* renderer = stabilizer->GetComponent<Engine::Renderer>())
            StabilizerBounds = renderer->WorldBounds();
        runtime().Destroy(stabilizer);
    }
    _handbrake = false;
    if (wait) co_await Engine::WaitForSeconds{0.1};
    // From here on UpdateThrottle holds the throttle at 1, unless a reverse or a dead battery
    // overrides it.
    if (runtime().Platform().Identity().IsAndroid()) _autoThrottle = true;
    // Puts the battery message a frame after Start when there are no timed waits.
    if (!wait) co_await Engine::NextFrame{};
    // handlePowerUpMessage answers this by filling BatteryLifeCurrent, which is 0 until then.
    Kestrane::Publish<Messages::PowerUpMessage>(*this,
                                                Messages::PowerUpMessageBody(Common::PowerUpType::Battery));
}

// True unbinds and false binds. Binding does not look for existing listeners, so a second bind
// without a release between would add each listener again.
void VehicleController::bindButtons(bool release) {
    if (release) {
        for (auto& [button, id] : _boundButtons) {
            // The buttons belong to the game UI and may be gone before the vehicle, hence the
            // check on each reference.
            if (ButtonEventTrigger* trigger = button.Get()) trigger->OnButtonEvent.RemoveListener(id);
        }
        _boundButtons.clear();
        return;
    }
    GameManager* manager = GameManager::Instance();
    Engine::GameObject* ui = manager ? manager->GameUI.Get() : nullptr;
    if (!ui) return;
    for (ButtonEventTrigger* trigger : ui->GetComponentsInChildren<ButtonEventTrigger>()) {
        auto id = trigger->OnButtonEvent.AddListener(
            [this](const Messages::ButtonEventMessage& message) { turnWheelsAction(message); });
        _boundButtons.emplace_back(Engine::Ref<ButtonEventTrigger>(trigger), id);
    }
}

// The latest press wins, and releasing it falls back to the other side if that is still held:
// Left, Right, RightRelease steers left, right, then left again.
void VehicleController::turnWheelsAction(const Messages::ButtonEventMessage& message) {
    if (!IsRunning()) return;
    switch (message.Content) {
        case ButtonType::None:
            TurnWheelState = ButtonType::None;
            break;
        case ButtonType::Left:
            LeftPressed = true;
            TurnWheelState = ButtonType::Left;
            break;
        case ButtonType::LeftRelease:
            LeftPressed = false;
            TurnWheelState = RightPressed ? ButtonType::Right : ButtonType::None;
            break;
        case ButtonType::Right:
            RightPressed = true;
            TurnWheelState = ButtonType::Right;
            break;
        case ButtonType::RightRelease:
            RightPressed = false;
            TurnWheelState = LeftPressed ? ButtonType::Left : ButtonType::None;
            break;
        default:
            break;
    }
}

void VehicleController::handlePowerUpMessage(const Messages::PowerUpMessage& message) {
    if (!IsRunning()) return;
    switch (message.Content.Type) {
        case Common::PowerUpType::Battery:
            // Undoes both flags that BatteryDead set, so a battery picked up while the car is
            // still rolling keeps the run alive.
            _handbrake = false;
            batteryDead = false;
            BatteryLifeCurrent = _batteryLife;
            break;
        case Common::PowerUpType::Boost:
            // Nothing here times the boost; it lasts until BoostEnd arrives.
            _boostSpeedEnabled = true;
            break;
        case Common::PowerUpType::BoostEnd:
            _boostSpeedEnabled = false;
            break;
        default:
            break;
    }
}

void VehicleController::wheelsOffGround(const Messages::WheelsOffGroundMessage& message) {
    // FixedUpdate takes AllStart as airborne: motor torque and downforce stop and the trick
    // boosters take over.
    wheelsOffGroundState = message.Content.messageType;
}

void VehicleController::handleGameMessage(const Messages::BodyPartKillMessage& message) {
    if (message.Content == Common::BodyPartKillType::BatteryDead) {
        // The car is not stopped here. The throttle goes to 0, the handbrake slows the car, and
        // Update ends the run at 2 km/h or less.
        batteryDead = true;
        _handbrake = true;
    } else if (message.Content == Common::BodyPartKillType::PlayerDead) {
        bindButtons(true);
        // From now on a battery or boost message no longer reaches this vehicle.
        ReleaseSubscriptions();
        _isDead = true;
    }
}

float VehicleController::GetInput(const std::string& input) const {
    return IsRunning() ? runtime().Input().GetAxis(input) : 0.0f;
}

// The result is exactly -1, 0 or 1: an axis at 0.35 gives 1, and one at 0.1 gives 0. On mobile the
// buttons alone decide. FixedUpdate also uses the 0 to cancel the car's yaw on the ground.
float VehicleController::TurnValue() const {
    float value = GetInput(TurnInput);
    if (runtime().Platform().Identity().IsMobile()) {
        if (TurnWheelState == ButtonType::Left) return -1;
        if (TurnWheelState == ButtonType::Right) return 1;
        return 0;
    }
    if (value < -0.1f) return -1;
    if (value > 0.1f) return 1;
    return 0;
}

void VehicleController::RequestReverse() {
    // A repeated request neither extends the reverse nor starts a second StopReverse, which would
    // cut a later reverse short.
    if (_requestReverse) return;
    _requestReverse = true;
    StartCoroutine(StopReverse(1));
}

Engine::Routine VehicleController::StopReverse(float delay) {
    co_await Engine::WaitForSeconds{delay};
    _requestReverse = false;
    // Lasts only when ThrottleInput is empty; otherwise UpdateThrottle reads the axis again in the
    // next step.
    _throttle = 1;
}

bool VehicleController::IsDamaged() const {
    if (!IsRunning()) return true;
    auto* body = gameObject().GetComponentInChildren<VehicleBody>();
    return body ? body->IsDamaged() : true;
}

void VehicleController::Update() {
    if (WaitReset) return;
    UpdateExhaust();
    if (!IsRunning()) {
        _currentRPM = std::max(_currentRPM - 100, 0);
        // Speed is not measured while the game is not running, so the shown value runs down by 3
        // km/h a frame: 60 reaches 0 in 20 frames.
        _speed = std::max(_speed - 3.0f, 0.0f);
        return;
    }
    float turn = 0;
    if (_isPlayer) {
        turn = TurnValue();
        float factor = Common::Config::UseHardSteering ? turn : TurnInputCurve.Evaluate(turn);
        // From here _steering is in degrees: a full turn of 1 with the default angle gives 30.
        _steering = factor * _steeringAngle;
    }
    SteerWheels(turn);
    // After SetPhysics the restored speed stays until UpdateEngineSpeed clears RequestReset.
    // Otherwise metres per second become km/h, 10 giving 36, and the message drops the fraction.
    if (!RequestReset) {
        if (Engine::Rigidbody* body = _rigidBody.Get()) _speed = glm::length(body->Velocity()) * 3.6f;
        Kestrane::Publish<Messages::SpeedMessage>(*this, static_cast<int>(_speed));
    }
    ReportSpeedAndDistance();
    if (batteryDead && _handbrake && _speed <= 2) {
        // The flat battery has brought the car to a halt: that is what the run ends of.
        if (GameManager* manager = GameManager::Instance()) manager->SessionStats.SetReasonOnce("battery");
        Kestrane::Publish<Messages::BodyPartKillMessage>(*this, Common::BodyPartKillType::ForceKill);
    }
}

void VehicleController::UpdateExhaust() {
    // Eases toward 100 particles a second at full throttle and 30 otherwise.
    const float target = std::clamp(static_cast<float>(_throttle) * 150.0f, 30.0f, MostExhaustPerSecond);
    for (const auto& exhaust : ExhaustParticles) {
        Engine::ParticleSystem* emitter = exhaust.Get();
        if (!emitter) continue;
        emitter->Play();
        // Closes a tenth of the gap each frame: from 30 toward 100 the rate goes 37, 43.3 and so
        // on. The handbrake cuts it to 0 at once.
        emitter->emissionRate =
            _handbrake ? 0.0f : emitter->emissionRate + (target - emitter->emissionRate) * 0.1f;
    }
}

void VehicleController::ReportSpeedAndDistance() {
    glm::vec3 position = transform().Position();
    // A zero vector stands for no earlier position, so the first frame only records one and the
    // jump from the origin is not counted as distance.
    if (_lastPosition == glm::vec3(0.0f)) {
        _lastPosition = position;
        return;
    }
    glm::vec3 scale = transform().LossyScale();
    // The distance is multiplied by half the mean scale: at scale 1 a move of 10 counts as 5, at
    // scale 2 as 10.
    float distance = glm::distance(_lastPosition, position) * ((scale.x + scale.y + scale.z) / 3.0f * 0.5f);
    _lastPosition = position;
    _distance += distance;
    // Carries this frame's distance, not the total.
    Kestrane::Publish<Messages::DistanceMessage>(*this, distance);
    if (GameManager* manager = GameManager::Instance())
        manager->SessionStats.AddScore(distance, ScoreType::Distance);
}

// With a button held, each frame covers _steeringSpeed of the remaining angle: at 0.2 toward 30
// degrees the wheel goes 6, 10.8, 14.64. With none held the factor is 50 times larger, capped at
// 1, which a _steeringSpeed of 0.02 or more reaches.
void VehicleController::SteerWheels(float turn) {
    for (const auto& wheel : _turnWheel) {
        if (!AntiRollBar::IsAttached(wheel.Get())) continue;
        if (Common::Config::UseHardSteering) {
            wheel->SetSteerAngle(_steering);
        } else {
            // With no button held the wheels snap straight (the factor reaches 1 at once).
            float t = std::min(static_cast<int>(turn) != 0 ? _steeringSpeed : _steeringSpeed * 50, 1.0f);
            wheel->SetSteerAngle(wheel->SteerAngle() + (_steering - wheel->SteerAngle()) * t);
        }
    }
}

}  // namespace Kestrane::Vehicle
