#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/physics/SprungMass.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelModel.h"

namespace Engine {

namespace {

constexpr float StickySpeed = 0.2f;          // m/s: a contact slower than this may hold still
constexpr float StickySideDelay = 1.0f;      // s a free contact must stand still before it holds sideways
constexpr float MaxLoadFactor = 3.0f;        // the tyre load counts at most this many rest loads (landings)
constexpr int HoldPasses = 4;                // passes over the holding tyres per sub-step
constexpr float MinNormalAlignment = 0.05f;  // ground steeper than this to the suspension is not driven on
constexpr float StopRecovery = 0.2f;         // share of the depth past the bump stop undone per sub-step

/// The chassis motion during the step, moved by the wheels and gravity (not yet by the world).
class LocalChassis {
public:
    explicit LocalChassis(const WheelChassis& start)
        : _start(start), _velocity(start.velocity), _angularVelocity(start.angularVelocity) {}

    /// A point fixed to the chassis, carried along by the motion so far.
    glm::vec3 Moved(const glm::vec3& point) const {
        return point + _displacement + glm::cross(_rotation, point - _start.centerOfMass);
    }
    glm::vec3 PointVelocity(const glm::vec3& point) const {
        return _velocity + glm::cross(_angularVelocity, point - CenterOfMass());
    }
    /// How much the velocity along `direction` at `point` changes per unit impulse there: the inverse
    /// of the chassis's effective mass at that point.
    float Compliance(const glm::vec3& point, const glm::vec3& direction) const {
        const glm::vec3 lever = glm::cross(point - CenterOfMass(), direction);
        return _start.inverseMass + glm::dot(lever, _start.inverseInertia * lever);
    }
    void Apply(const glm::vec3& impulse, const glm::vec3& at) {
        const glm::vec3 velocity = impulse * _start.inverseMass;
        const glm::vec3 angular = _start.inverseInertia * glm::cross(at - CenterOfMass(), impulse);
        _velocity += velocity;
        _angularVelocity += angular;
        _total.velocity += velocity;
        _total.angularVelocity += angular;
    }
    void Fall(float dt) { _velocity += _start.gravity * dt; }
    void Advance(float dt) {
        _displacement += _velocity * dt;
        _rotation += _angularVelocity * dt;
    }
    const WheelChassis& Start() const { return _start; }
    const ChassisImpulse& Total() const { return _total; }

private:
    glm::vec3 CenterOfMass() const { return _start.centerOfMass + _displacement; }

    const WheelChassis& _start;
    glm::vec3 _velocity;
    glm::vec3 _angularVelocity;
    glm::vec3 _displacement{0.0f};
    glm::vec3 _rotation{0.0f};  // small angles, radians
    ChassisImpulse _total;
};

float Clamp(float value, float limit) {
    return std::clamp(value, -limit, limit);
}

/// The wheel's contact plane directions: the steered forward laid into the plane, and its right.
void ContactAxes(const glm::vec3& normal, const glm::vec3& forward, glm::vec3& rolling, glm::vec3& sideways) {
    const glm::vec3 inPlane = forward - normal * glm::dot(normal, forward);
    const float length = glm::length(inPlane);
    rolling = length > 1e-4f ? inPlane / length : glm::vec3(0.0f);
    sideways = glm::cross(normal, rolling);
}

}  // namespace

class WheelSolver::Substep {
public:
    Substep(WheelStepInput& input, WheelState& state, LocalChassis& chassis, float dt)
        : _in(input), _wheel(*input.wheel), _state(state), _chassis(chassis), _dt(dt) {}

    /// First pass: the suspension pushes, with the chassis motion as it stands.
    void Suspend() {
        _touching = _in.ground.hit && MeetGround();
        if (!_touching) {
            _state.compression = 0.0f;
            _state.stickySideTime = 0.0f;
            return;
        }
        const glm::vec3& normal = _in.ground.normal;
        const float r = Radius();
        const float target = _wheel.suspensionSpring.targetPosition;
        _contact = _origin - _in.up * (_extension + r);
        _applied = _origin - _in.up * (Travel() * (1.0f - target) + r - _wheel.forceAppPointDistance);
        const glm::vec3 contactVelocity = _chassis.PointVelocity(_contact) - _in.ground.velocity;
        _suspension = SuspensionForce(contactVelocity);
        _normalForce = _suspension * _alignment;
        Push(normal * (_normalForce * _dt), _applied);
        if (_bottomedOut) HardStop();

        _state.compression = Travel() - _extension;
        _state.hit.point = _contact;
        _state.hit.normal = normal;
        _state.hit.force = _suspension;
        _in.contactPoint = _contact;
    }

    /// Second pass, once every suspension has pushed and gravity has pulled: the sliding and rolling
    /// tyres push by their friction curves; a tyre that holds still only marks what it may take.
    void Grip() {
        if (!_touching) return;
        ContactAxes(_in.ground.normal, _in.forward, _rolling, _sideways);
        const glm::vec3 contactVelocity = _chassis.PointVelocity(_contact) - _in.ground.velocity;
        _forwardSpeed = glm::dot(contactVelocity, _rolling);
        const float sidewaysSpeed = glm::dot(contactVelocity, _sideways);
        const WheelModel::TyreForce tyre = SlipForces(sidewaysSpeed, TyreLoad(_normalForce));
        Push((_rolling * tyre.forward + _sideways * tyre.sideways) * _dt, _applied);
        _tyre = tyre;
    }

    /// Third pass, repeated: a tyre that holds still cancels what is left of the chassis motion
    /// where its forces act, within its grip. Repeating the passes lets the holding wheels of a body
    /// settle together (each pass starts from what the others left).
    void Hold() {
        if (!_touching) return;
        if (_holdForward) _tyre.forward = HoldAxis(_rolling, _tyre.forward, _forwardHoldLimit);
        if (_holdSideways) _tyre.sideways = HoldAxis(_sideways, _tyre.sideways, _sidewaysHoldLimit);
    }

    /// Last: the wheel turns under its torques and the ground's reaction.
    void Turn() {
        if (!_touching) {
            Spin(0.0f, 0.0f, false);
            return;
        }
        Spin(_tyre.forward, _forwardSpeed, true);
        _state.hit.forwardDir = _rolling;
        _state.hit.sidewaysDir = _sideways;
    }

private:
    float Radius() const { return std::max(_wheel.radius, 1e-3f); }
    float Travel() const { return std::max(_wheel.suspensionDistance, 0.0f); }

    /// Intersects the wheel with the probe's ground plane; false when it hangs clear of it.
    bool MeetGround() {
        const glm::vec3& normal = _in.ground.normal;
        _alignment = glm::dot(normal, _in.up);
        if (_alignment < MinNormalAlignment) return false;
        _origin = _chassis.Moved(_in.origin);
        const float r = Radius();
        // From the top of the compressed wheel down to the plane, less the wheel's diameter.
        const float extension =
            glm::dot(normal, _origin + _in.up * r - _in.ground.point) / _alignment - 2.0f * r;
        if (extension > Travel()) return false;
        _bottomedOut = extension < 0.0f;
        _pastStop = std::max(-extension, 0.0f);
        _extension = std::clamp(extension, 0.0f, Travel());
        return true;
    }

    void Push(const glm::vec3& impulse, const glm::vec3& at) {
        _chassis.Apply(impulse, at);
        _in.groundImpulse -= impulse;
    }

    float SuspensionForce(const glm::vec3& contactVelocity) const {
        const WheelChassis& start = _chassis.Start();
        const float gravity = glm::length(start.gravity);
        const float downAlongGravity = gravity > 0.0f ? glm::dot(start.gravity / gravity, -_in.up) : 0.0f;
        WheelModel::SuspensionState state;
        state.travel = Travel();
        state.compression = Travel() - _extension;
        state.compressionSpeed = -glm::dot(contactVelocity, _in.ground.normal) / _alignment;
        state.spring = std::max(_wheel.suspensionSpring.spring, 0.0f);
        // An explicit damper stronger than this would reverse the motion it damps within one sub-step.
        const float stableDamper =
            1.0f / (_alignment * _alignment * _dt * _chassis.Compliance(_applied, _in.ground.normal));
        state.damper = std::min(std::max(_wheel.suspensionSpring.damper, 0.0f), stableDamper);
        state.targetPosition = _wheel.suspensionSpring.targetPosition;
        state.preload = std::max(_state.sprungMass, 0.0f) * gravity * std::max(downAlongGravity, 0.0f);
        return WheelModel::SuspensionForce(state);
    }

    float TyreLoad(float normalForce) const {
        const float restLoad = std::max(_state.sprungMass, 0.0f) * glm::length(_chassis.Start().gravity);
        return restLoad > 0.0f ? std::min(normalForce, MaxLoadFactor * restLoad) : normalForce;
    }

    WheelModel::TyreForce SlipForces(float sidewaysSpeed, float load) {
        const float r = Radius();
        const float motor = _wheel.MotorTorque();
        const float brake = _wheel.BrakeTorque();
        const bool driving = std::fabs(motor) > brake;
        const bool locked = brake > 0.0f && !driving && _state.angularVelocity == 0.0f;
        const bool slow = std::fabs(_forwardSpeed) < StickySpeed && std::fabs(sidewaysSpeed) < StickySpeed;
        _holdForward = locked && std::fabs(_forwardSpeed) < StickySpeed;
        _state.stickySideTime = slow && !driving ? _state.stickySideTime + _dt : 0.0f;
        _holdSideways = slow && (_holdForward || _state.stickySideTime >= StickySideDelay);

        WheelModel::TyreForce force;
        if (_holdForward) {
            // As far as the tyre's grip and the brake's hold allow.
            _forwardHoldLimit =
                std::min(_wheel.forwardFriction.PeakGrip() * load, (brake - std::fabs(motor)) / r);
            _state.hit.forwardSlip = 0.0f;
        } else {
            const float rimSpeed = _state.angularVelocity * r;
            const float slip =
                WheelModel::ForwardSlip(_forwardSpeed, rimSpeed, motor != 0.0f || brake > 0.0f);
            // Never more than stops the slip within this sub-step: the chassis gives way, and so does
            // the wheel's spin unless the brake holds it.
            const float spinCompliance = locked ? 0.0f : r * r / _wheel.Inertia();
            const float limit = std::fabs(_forwardSpeed - rimSpeed) /
                                ((_chassis.Compliance(_applied, _rolling) + spinCompliance) * _dt);
            force.forward = Clamp(WheelModel::GripForce(_wheel.forwardFriction, slip, load), limit);
            _state.hit.forwardSlip = slip;
        }
        if (_holdSideways) {
            _sidewaysHoldLimit = _wheel.sidewaysFriction.PeakGrip() * load;
            _state.hit.sidewaysSlip = 0.0f;
        } else {
            const float slip = WheelModel::SidewaysSlip(_forwardSpeed, sidewaysSpeed);
            const float limit = std::fabs(sidewaysSpeed) / (_chassis.Compliance(_applied, _sideways) * _dt);
            force.sideways = Clamp(WheelModel::GripForce(_wheel.sidewaysFriction, slip, load), limit);
            _state.hit.sidewaysSlip = slip;
        }
        return WheelModel::LimitToFrictionEllipse(force, _wheel.forwardFriction, _wheel.sidewaysFriction,
                                                  load);
    }

    /// One more push toward stopping the chassis along `axis` where the forces act; the total
    /// force on the axis stays within `limit`. Returns the new total.
    float HoldAxis(const glm::vec3& axis, float total, float limit) {
        const float speed = glm::dot(_chassis.PointVelocity(_applied) - _in.ground.velocity, axis);
        const float wanted =
            Clamp(total - speed / (_chassis.Compliance(_applied, axis) * _dt), std::max(limit, 0.0f));
        Push(axis * ((wanted - total) * _dt), _applied);
        return wanted;
    }

    /// A wheel pressed past full compression stops the chassis moving further into the ground, and
    /// eases it back out to the stop: under a lasting load (a loop, a long landing) the stop would
    /// otherwise give a few millimetres every sub-step and let the body down onto the road.
    void HardStop() {
        const glm::vec3& normal = _in.ground.normal;
        const float approach = glm::dot(_chassis.PointVelocity(_contact) - _in.ground.velocity, normal);
        const float backOut = StopRecovery * _pastStop / _dt;
        if (approach < backOut)
            Push(normal * ((backOut - approach) / _chassis.Compliance(_contact, normal)), _contact);
    }

    void Spin(float tyreForce, float forwardSpeed, bool grounded) {
        const float r = Radius();
        WheelModel::SpinInput spin;
        spin.angularVelocity = _state.angularVelocity;
        spin.deltaTime = _dt;
        spin.inertia = _wheel.Inertia();
        spin.dampingRate = _wheel.wheelDampingRate;
        spin.motorTorque = _wheel.MotorTorque();
        spin.brakeTorque = _wheel.BrakeTorque();
        spin.tyreTorque = -tyreForce * r;
        spin.rollingAngularVelocity = forwardSpeed / r;
        spin.grounded = grounded;
        _state.angularVelocity = WheelModel::IntegrateSpin(spin);
    }

    WheelStepInput& _in;
    const WheelCollider& _wheel;
    WheelState& _state;
    LocalChassis& _chassis;
    float _dt;
    glm::vec3 _origin{0.0f};   // the wheel centre at full compression, carried along this step
    glm::vec3 _contact{0.0f};  // where the tyre meets the ground
    glm::vec3 _applied{0.0f};  // the force application point
    float _alignment = 1.0f;   // ground normal . suspension up
    float _extension = 0.0f;
    float _suspension = 0.0f;   // N along the suspension
    float _normalForce = 0.0f;  // N along the ground normal
    glm::vec3 _rolling{0.0f};   // the contact plane's axes
    glm::vec3 _sideways{0.0f};
    float _forwardSpeed = 0.0f;   // of the contact along _rolling, m/s
    WheelModel::TyreForce _tyre;  // N along _rolling and _sideways
    bool _holdForward = false;
    bool _holdSideways = false;
    float _forwardHoldLimit = 0.0f;  // N
    float _sidewaysHoldLimit = 0.0f;
    bool _touching = false;
    bool _bottomedOut = false;
    float _pastStop = 0.0f;  // m the wheel is pressed beyond full compression
};

WheelSolver::WheelSolver() = default;
WheelSolver::~WheelSolver() = default;

void WheelSolver::ShareSprungMass(std::span<WheelStepInput> wheels, const WheelChassis& chassis) {
    _offsets.clear();
    const glm::quat toBody = glm::inverse(chassis.rotation);
    for (const WheelStepInput& wheel : wheels) {
        const glm::vec3 local = toBody * (wheel.origin - chassis.centerOfMass);
        _offsets.emplace_back(local.x, local.z);
    }
    const float mass = chassis.inverseMass > 0.0f ? 1.0f / chassis.inverseMass : 0.0f;
    _shares.resize(wheels.size());
    ComputeSprungMasses(_offsets, mass, _shares);
    for (size_t i = 0; i < wheels.size(); ++i) _states[i]->sprungMass = _shares[i];
}

ChassisImpulse WheelSolver::Step(std::span<WheelStepInput> wheels, const WheelChassis& chassis,
                                 float deltaTime) {
    if (wheels.empty() || deltaTime <= 0.0f) return {};
    std::vector<WheelState*>& states = _states;
    states.clear();
    for (WheelStepInput& wheel : wheels) states.push_back(&wheel.wheel->_state);
    ShareSprungMass(wheels, chassis);
    const WheelState& first = *states.front();
    const float forwardSpeed = glm::dot(chassis.velocity, chassis.rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    const int substeps = WheelModel::SubstepCount(forwardSpeed, first.substepSpeedThreshold,
                                                  first.substepsBelow, first.substepsAbove);
    const float dt = deltaTime / static_cast<float>(substeps);

    for (size_t i = 0; i < wheels.size(); ++i) {
        wheels[i].groundImpulse = glm::vec3(0.0f);
        states[i]->grounded = wheels[i].ground.hit;
        states[i]->hit.collider = wheels[i].ground.collider;
    }
    LocalChassis local(chassis);
    std::vector<Substep>& substep = _substeps;
    for (int step = 0; step < substeps; ++step) {
        substep.clear();
        for (size_t i = 0; i < wheels.size(); ++i) substep.emplace_back(wheels[i], *states[i], local, dt);
        // All suspensions first: a wheel's grip must not answer the roll another wheel's spring
        // starts and the others' springs stop again within the same sub-step.
        for (Substep& wheel : substep) wheel.Suspend();
        local.Fall(dt);
        for (Substep& wheel : substep) wheel.Grip();
        for (int pass = 0; pass < HoldPasses; ++pass) {
            for (Substep& wheel : substep) wheel.Hold();
        }
        for (Substep& wheel : substep) wheel.Turn();
        local.Advance(dt);
    }
    substep.clear();  // they refer to this step's chassis
    for (WheelState* state : states) {
        state->spinAngle =
            std::fmod(state->spinAngle + glm::degrees(state->angularVelocity * deltaTime), 360.0f);
    }
    return local.Total();
}

}  // namespace Engine
