/*
 * Breaks a vehicle part off its car, after an impact or on request. Physics enters through
 * OnJointBreak, messages through handleGameMessage and KillPart, which takes the joint out first;
 * both paths meet in BreakOff, where _brokenOff lets the work happen once. BreakOff announces the
 * loss, releases a carried wheel or antenna, unparents the part and flings it. _bodyPartKillType
 * and the message flags, set on the request path, decide how much of this happens. After an impact
 * the animator plays the flasher, whose clip drives SetFlash.
 */
#include "vehicle/VehiclePartCollision.h"

#include "vehicle/WheelParticle.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/NamedOperations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameHub.h"
#include "game/GameManager.h"

namespace Kestrane::Vehicle {

using Common::BodyPartKillType;

// Without a game hub the part neither subscribes nor registers, and the animator ref stays empty,
// so BreakOff later has nothing to flash.
void VehiclePartCollision::Start() {
    if (!GameHub()) return;
    _token.Subscribe<Messages::BodyPartKillMessage>(this);
    Kestrane::Publish<Messages::BodyPartMessageRegister>(*this, gameObject().Name());
    if (auto* found = gameObject().GetComponent<Engine::Animator>()) {
        animator = Engine::Ref<Engine::Animator>(found);
        found->SetEnabled(false);
    }
}

void VehiclePartCollision::handleGameMessage(const Messages::BodyPartKillMessage& message) {
    // Stored before the switch because KillPart and BreakOff read it. The battery kinds are stored
    // too, so an impact break does not flash while one of them is the latest.
    _bodyPartKillType = message.Content;
    switch (message.Content) {
        case BodyPartKillType::ForceKillNoMessage:
        case BodyPartKillType::ForceKillDontBreak:
            KillPart(true, false, false);
            break;
        case BodyPartKillType::ForceKill:
            KillPart(false, true, false);
            break;
        case BodyPartKillType::None:
        case BodyPartKillType::PlayerDead:
            KillPart(true, true, false);
            break;
        case BodyPartKillType::BatteryDead:
        case BodyPartKillType::BatteryLow:
            break;
    }
}

void VehiclePartCollision::KillPart(bool forceKill, bool sendMessage, bool displayMessage) {
    // The first request wins: later ones cannot change the flags. An impact break leaves IsAlive
    // true, so a request that follows one is stopped by _brokenOff instead.
    if (!IsAlive) return;
    _forceKill = forceKill;
    _sendMessage = sendMessage;
    _displayMessage = displayMessage;
    IsAlive = false;
    if (_bodyPartKillType == BodyPartKillType::ForceKillDontBreak) return;
    // A part whose joint broke still holds the joint until the end of that frame.
    if (!_brokenOff && RemoveJoint()) BreakOff(1);
}

void VehiclePartCollision::OnJointBreak(float breakForce) {
    BreakOff(breakForce);
}

void VehiclePartCollision::BreakOff(float breakForce) {
    if (_brokenOff) return;
    _brokenOff = true;
    Common::DEBUG_LOG("OnJointBreak " + gameObject().Name() + " force: " + std::to_string(breakForce));
    // An impact on a part that is still alive finds both flags at their default true and sends
    // both messages. The display message never goes out without the removal.
    if (_sendMessage) {
        Kestrane::Publish<Messages::BodyPartMessageRemove>(*this, gameObject().Name());
        if (_displayMessage) Kestrane::Publish<Messages::BodyPartMessageDisplay>(*this, std::string());
    }
    // If the joint breaks later under this kind, the part stays parented and keeps what it
    // carries.
    if (_bodyPartKillType == BodyPartKillType::ForceKillDontBreak) return;
    // The holders are counted while this part still has its parent and its ref, so it counts
    // itself. With a door and a bumper on one wheel, the first to break finds 2 and only lets go;
    // the second finds 1 and detaches the wheel.
    if (Engine::GameObject* wheel = AttachedWheel.Get()) {
        if (HoldersOf(*wheel, true) <= 1) DetachWheel(*wheel);
        AttachedWheel.Reset();
    }
    if (Engine::GameObject* antenna = AttachedAntenna.Get()) {
        if (HoldersOf(*antenna, false) <= 1) DetachAntenna(*antenna);
        AttachedAntenna.Reset();
    }
    transform().SetParent(nullptr);
    if (auto* body = gameObject().GetComponent<Engine::Rigidbody>()) Fling(*body, true);
    // Torn off by an impact (a request breaks with force 1), and nothing else is killing the car.
    Engine::Animator* flasher = animator.Get();
    // The force is cut to a whole number first: 2.9 becomes 2 and does not flash, 3.0 does.
    if (flasher && _bodyPartKillType == BodyPartKillType::None &&
        std::abs(static_cast<int>(breakForce)) >= 3) {
        flasher->SetEnabled(true);
        flasher->Play(FlasherState);
    }
}

// Outside the Running state the call is dropped and the material keeps its last value.
void VehiclePartCollision::SetFlash(float amount) {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
    if (auto* renderer = gameObject().GetComponent<Engine::MeshRenderer>())
        renderer->material().SetFloat(FlashAmount, amount);
}

void VehiclePartCollision::RegisterOperations(Engine::NamedOperations& operations) {
    operations.Register<VehiclePartCollision>("FlashOn", [](VehiclePartCollision& part) { part.FlashOn(); });
    operations.Register<VehiclePartCollision>("FlashRestore",
                                              [](VehiclePartCollision& part) { part.FlashRestore(); });
}

bool VehiclePartCollision::RemoveJoint() {
    auto* joint = gameObject().GetComponent<Engine::FixedJoint>();
    if (!joint) return false;
    joint->SetEnabled(false);  // out of the physics world now, not at the end of the frame
    runtime().Destroy(joint);
    return true;
}

template <class Step>
void VehiclePartCollision::Guarded(const char* where, Step step) {
    // Only exceptions derived from std::exception are caught here; others leave the detachment.
    try {
        step();
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, where);
    }
}

void VehiclePartCollision::DetachWheel(Engine::GameObject& wheel) {
    Guarded("detach wheel: collider", [&] {
        auto* collider = wheel.GetComponent<Engine::WheelCollider>();
        if (!collider) throw std::runtime_error("wheel " + wheel.Name() + " has no wheel collider");
        collider->SetEnabled(false);
    });
    Guarded("detach wheel: model", [&] {
        if (wheel.transform().ChildCount() == 0)
            throw std::runtime_error("wheel " + wheel.Name() + " has no model");
        Engine::GameObject& model = wheel.transform().GetChild(0).gameObject();
        float radius = 0.4f;
        if (auto* collider = wheel.GetComponent<Engine::WheelCollider>()) radius = collider->radius;
        // The tyre's box: as tall and long as the wheel, a little over half as wide.
        auto* box = model.AddComponent<Engine::BoxCollider>();
        // A radius of 0.4 gives a box 0.48 wide, 0.8 high and 0.8 long.
        box->SetSize({radius * 1.2f, radius * 2, radius * 2});
        auto* modelBody = model.AddComponent<Engine::Rigidbody>();
        if (auto* partBody = gameObject().GetComponent<Engine::Rigidbody>()) {
            // The mass must be set before Fling, which scales the force by it.
            modelBody->SetMass(partBody->Mass());
            Fling(*modelBody, false);
        }
    });
    Guarded("detach wheel: dust", [&] {
        if (auto* dust = wheel.GetComponentInChildren<WheelParticle>(true)) {
            dust->handleGameMessage(
                Messages::BodyPartKillMessage(shared_from_this(), Common::BodyPartKillType::PlayerDead));
        }
    });
    // Stands outside the guarded steps, so the wheel leaves the car even when one of them failed.
    wheel.transform().SetParent(nullptr);
}

void VehiclePartCollision::DetachAntenna(Engine::GameObject& antenna) {
    Guarded("detach antenna: collider", [&] {
        auto* box = antenna.GetComponent<Engine::BoxCollider>();
        if (!box) throw std::runtime_error("antenna " + antenna.Name() + " has no box collider");
        box->SetEnabled(true);
    });
    Guarded("detach antenna: hinge", [&] {
        auto* hinge = antenna.GetComponent<Engine::HingeJoint>();
        if (!hinge) throw std::runtime_error("antenna " + antenna.Name() + " has no hinge joint");
        hinge->SetConnectedBody(nullptr);
        hinge->SetEnabled(false);
        runtime().Destroy(hinge);
    });
    antenna.transform().SetParent(nullptr);
}

void VehiclePartCollision::Fling(Engine::Rigidbody& body, bool withTorque) {
    Engine::Random& random = runtime().Random();
    const float range = body.Mass() * Common::PartKillForce;
    auto draw = [&] {
        glm::vec3 value;  // x, then y, then z: the same seed gives the same flight
        for (int axis = 0; axis < 3; ++axis) value[axis] = random.Range(-range, range);
        return value;
    };
    // The old motion is cleared first, so the car's speed does not carry over into the flight.
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
    body.AddForce(draw());
    // Drawn after the force; swapping the two would change the flight a seed gives.
    if (withTorque) body.AddTorque(draw());
}

int VehiclePartCollision::HoldersOf(const Engine::GameObject& carried, bool wheel) const {
    Engine::Transform* parent = transform().Parent();
    // A part without a parent counts as the sole holder, so the caller detaches what it carries.
    if (!parent) return 1;
    int holders = 0;
    for (auto* part : parent->gameObject().GetComponentsInChildren<VehiclePartCollision>()) {
        Engine::GameObject* held = (wheel ? part->AttachedWheel : part->AttachedAntenna).Get();
        // Matched by name, not by address: two carried objects with the same name count as one.
        if (held && held->Name() == carried.Name()) ++holders;
    }
    return holders;
}

}  // namespace Kestrane::Vehicle
