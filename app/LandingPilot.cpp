#include "app/LandingPilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "ui/tricks/AirTime.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::App {
namespace {

/// The flight path is followed in steps of this many seconds, for at most this long.
constexpr float PathStep = 0.1f;
constexpr float PathSeconds = 5.0f;
/// Degrees of pitch against the ground's slope at touch-down that it lets pass.
constexpr float Tolerance = 1.0f;
/// A flight predicted this many seconds short of a long jump is still landed clean: the path
/// leaves out the air's drag and the wheels' rebound.
constexpr float LongJumpAllowance = 0.1f;

/// The middle of the wheels' lowest points, the suspension fully out (as in the air).
std::optional<glm::vec3> WheelsBottom(const Engine::GameObject& vehicle) {
    glm::vec3 sum(0.0f);
    int count = 0;
    vehicle.AnyComponentInChildren<Engine::WheelCollider>(false, [&](const Engine::WheelCollider& wheel) {
        const Engine::Transform& frame = wheel.transform();
        sum += frame.TransformPoint(wheel.center) - frame.Up() * (wheel.suspensionDistance + wheel.radius);
        ++count;
        return false;
    });
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

}  // namespace

std::optional<LandingPilot::Landing> LandingPilot::Predict(Engine::Runtime& runtime,
                                                           const Engine::GameObject& vehicle) {
    auto* physics = runtime.FindSystem<Engine::PhysicsWorld>();
    const auto* body = vehicle.GetComponent<Engine::Rigidbody>();
    const std::optional<glm::vec3> bottom = WheelsBottom(vehicle);
    if (!physics || !body || !bottom) return std::nullopt;
    const uint32_t ground = Engine::LayerMask::GetMask(runtime.Layers(), {"GROUND"});
    const glm::vec3 velocity = body->Velocity();
    const glm::vec3 gravity = physics->Gravity();
    auto at = [&](float t) { return *bottom + velocity * t + gravity * (0.5f * t * t); };
    for (float t = 0; t < PathSeconds; t += PathStep) {
        const glm::vec3 from = at(t);
        const glm::vec3 step = at(t + PathStep) - from;
        const float length = glm::length(step);
        if (length < 1e-4f) continue;
        auto hit =
            physics->Raycast(from, step / length, length, ground, Engine::QueryTriggerInteraction::Ignore);
        if (hit) return Landing{t + PathStep * hit->distance / length, hit->point, hit->normal};
    }
    return std::nullopt;
}

bool LandingPilot::LongJumpAhead(Engine::Runtime& runtime, const Engine::GameObject& vehicle) {
    const UI::Tricks::AirTime* airTime = nullptr;
    runtime.AnyObject([&](const Engine::GameObject& object) {
        if (object.transform().Parent()) return false;  // the roots, in their order
        return object.AnyComponentInChildren<UI::Tricks::AirTime>(true,
                                                                  [&](const UI::Tricks::AirTime& found) {
                                                                      airTime = &found;
                                                                      return true;
                                                                  });
    });
    if (!airTime) return false;
    const std::optional<Landing> landing = Predict(runtime, vehicle);
    return landing && landing->seconds > airTime->AirTimeThreshold + 1.0f - LongJumpAllowance;
}

ButtonEventTrigger::ButtonType LandingPilot::Button(Engine::Runtime& runtime,
                                                    const Engine::GameObject& vehicle) {
    const std::optional<Landing> landing = Predict(runtime, vehicle);
    const std::optional<Pitching> pitching = PitchingOf(vehicle);
    if (!landing || !pitching) return ButtonEventTrigger::ButtonType::None;
    // The pitching dies away with the car's angular drag: what is left of it still turns the nose
    // for this many seconds' worth before touch-down.
    const float drag = pitching->drag;
    const float coasting = drag > 0 ? (1 - std::exp(-drag * landing->seconds)) / drag : landing->seconds;
    const float atTouchDown = PitchAboveGround(vehicle, *landing) + NoseRate(vehicle, *landing) * coasting;
    // A push moves that by `step`: it waits until one push is small enough to bring the nose nearer
    // the slope, so it gives a few pushes late in the flight rather than one every frame (pushed
    // hard while it yaws a little, the car starts to roll).
    const float step = PushPerStep(runtime, vehicle, *pitching) * coasting;
    if (std::abs(atTouchDown) <= std::max(Tolerance, step / 2)) return ButtonEventTrigger::ButtonType::None;
    return atTouchDown > 0 ? ButtonEventTrigger::ButtonType::Right  // dips the nose
                           : ButtonEventTrigger::ButtonType::Left;  // raises it
}

std::optional<LandingPilot::Pitching> LandingPilot::PitchingOf(const Engine::GameObject& vehicle) {
    const auto* chassis = vehicle.GetComponent<Engine::Rigidbody>();
    if (!chassis) return std::nullopt;
    // The chassis and the parts still on it (each a body on a joint) pitch as one piece about the
    // chassis's right, through its centre of mass; each brings its own inertia and angular drag.
    const glm::vec3 centre = chassis->WorldCenterOfMass();
    const glm::vec3 axis = vehicle.transform().Right();
    Pitching pitching;
    float dragged = 0;
    vehicle.AnyComponentInChildren<Engine::Rigidbody>(false, [&](const Engine::Rigidbody& body) {
        if (body.IsKinematic()) return false;
        const glm::vec3 offset = body.WorldCenterOfMass() - centre;
        const glm::vec3 across = offset - axis * glm::dot(offset, axis);
        const float inertia = body.InertiaTensor().x + body.Mass() * glm::dot(across, across);
        pitching.inertia += inertia;
        dragged += inertia * body.AngularDrag();
        return false;
    });
    if (pitching.inertia <= 0) return std::nullopt;
    pitching.drag = dragged / pitching.inertia;
    return pitching;
}

float LandingPilot::PushPerStep(Engine::Runtime& runtime, const Engine::GameObject& vehicle,
                                const Pitching& pitching) {
    const auto* controller = vehicle.GetComponent<Vehicle::VehicleController>();
    if (!controller) return 0;
    // Two pushes of k/2, 3 m either side of the centre: a pitching torque of 3k.
    const float torque = 3 * controller->Speed() * controller->_boosterForce;
    return glm::degrees(torque / pitching.inertia * runtime.Time().FixedDeltaTime());
}

float LandingPilot::PitchAboveGround(const Engine::GameObject& vehicle, const Landing& landing) {
    const float along = glm::dot(vehicle.transform().Forward(), glm::normalize(landing.normal));
    return glm::degrees(std::asin(std::clamp(along, -1.0f, 1.0f)));
}

float LandingPilot::NoseRate(const Engine::GameObject& vehicle, const Landing& landing) {
    const auto* body = vehicle.GetComponent<Engine::Rigidbody>();
    if (!body) return 0;
    // The nose moves by the spin crossed with the heading: its speed off the ground's plane.
    const glm::vec3 forward = vehicle.transform().Forward();
    const glm::vec3 normal = glm::normalize(landing.normal);
    const float along = std::clamp(glm::dot(forward, normal), -0.99f, 0.99f);
    const float rate = glm::dot(glm::cross(body->AngularVelocity(), forward), normal);
    return glm::degrees(rate / std::sqrt(1 - along * along));
}

}  // namespace Kestrane::App
