/*
 * Works through the axles once per physics step: optional anti-roll forces first, then the check
 * for lost axles, then the wheel state, and last the kill message when too few axles remain. Start
 * has to run before that, as it finds the body that takes the forces. lastWheelState carries the
 * state from step to step, and a reading equal to it publishes nothing.
 */
#include "vehicle/AntiRollBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameHub.h"
#include "game/Messages.h"
#include "vehicle/WheelsOffGroundState.h"

namespace Kestrane::Vehicle {
namespace {

using Common::WheelOffGround;

/// Suspension travel as a fraction: 0 compressed, 1 fully extended (also in the air).
float Travel(const Engine::WheelCollider& wheel) {
    Engine::WheelHit hit;
    if (!wheel.GetGroundHit(hit) || wheel.suspensionDistance <= 0) return 1;
    float height = wheel.transform().InverseTransformPoint(hit.point).y;
    // The hit lies below the wheel's origin, so height is negative: a hit 0.5 below, with radius
    // 0.3 and suspensionDistance 0.4, gives (0.5 - 0.3) / 0.4 = 0.5.
    return (-height - wheel.radius) / wheel.suspensionDistance;
}

// A missing or torn-off wheel does not count as off the ground, so losing one is not taken for a
// lifted side.
bool Off(const Engine::Ref<Engine::WheelCollider>& wheel) {
    const Engine::WheelCollider* collider = wheel.Get();
    return AntiRollBar::IsAttached(collider) && !collider->IsGrounded();
}

}  // namespace

bool AntiRollBar::IsAttached(const Engine::WheelCollider* wheel) {
    return wheel && wheel->transform().Parent() != nullptr;
}

void AntiRollBar::Start() {
    _carRigidBody = Engine::Ref<Engine::Rigidbody>(gameObject().GetComponent<Engine::Rigidbody>());
    for (Axle& axle : axles) {
        if (const Engine::WheelCollider* left = axle.wheelLeft.Get()) {
            axle.ForwardFriction = left->forwardFriction;
            axle.SidewaysFriction = left->sidewaysFriction;
        }
    }
}

void AntiRollBar::FixedUpdate() {
    for (Axle& axle : axles) {
        if (UseAxleForces) ApplyAntiRoll(axle);
        // Marked before the count below, so a loss takes effect in the same step. An unset wheel
        // counts as detached.
        if (!IsAttached(axle.wheelLeft.Get()) && !IsAttached(axle.wheelRight.Get())) axle.Alive = false;
    }
    if (!axles.empty()) PublishWheelState();
    long alive = std::count_if(axles.begin(), axles.end(), [](const Axle& axle) { return axle.Alive; });
    if (alive < 2)
        Kestrane::Publish<Messages::BodyPartKillMessage>(*this, Common::BodyPartKillType::ForceKill);
}

void AntiRollBar::ApplyAntiRoll(const Axle& axle) {
    Engine::WheelCollider* left = axle.wheelLeft.Get();
    Engine::WheelCollider* right = axle.wheelRight.Get();
    Engine::Rigidbody* body = _carRigidBody.Get();
    if (!left || !right || !body) return;
    // Travel of 0.75 left and 0.25 right gives 0.5 * 5000 = 2500 N, which pushes the left side
    // down and the right side up, against the roll.
    const float force = (Travel(*left) - Travel(*right)) * axle.antiRollForce;
    if (left->IsGrounded() && IsAttached(left))
        body->AddForceAtPosition(left->transform().Up() * -force, left->transform().Position());
    if (right->IsGrounded() && IsAttached(right))
        body->AddForceAtPosition(right->transform().Up() * force, right->transform().Position());
}

void AntiRollBar::PublishWheelState() {
    const Axle& front = axles.front();
    const Axle& rear = axles.back();
    WheelOffGround next = StartStateOf(
        {Off(front.wheelLeft), Off(front.wheelRight), Off(rear.wheelLeft), Off(rear.wheelRight)});
    if (next == lastWheelState) return;
    WheelOffGround state = TransitionState(lastWheelState, next);
    glm::vec3 position = transform().Position();
    if (Engine::Rigidbody* body = _carRigidBody.Get()) position = body->Position();
    auto publish = [&](WheelOffGround published) {
        Kestrane::Publish<Messages::WheelsOffGroundMessage>(
            *this, Messages::WheelsOffGroundMessageBody(published, position.x, position.y, position.z));
    };
    publish(state);
    // The end of a one-side ride is followed by a second message, AllEnd, at the same position;
    // lastWheelState still keeps the one-side end.
    if (state == WheelOffGround::LeftEnd || state == WheelOffGround::RightEnd)
        publish(WheelOffGround::AllEnd);
    lastWheelState = state;
}

}  // namespace Kestrane::Vehicle
