#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/Messages.h"
#include "game/Subscription.h"

namespace Engine {
class Animator;
class NamedOperations;
class Rigidbody;
}  // namespace Engine

namespace Kestrane::Vehicle {

/// One breakable part of the vehicle (bumper, door, panel, roof), held to the vehicle's body by a
/// fixed joint. It registers itself with the vehicle body, breaks off when its joint breaks or when
/// a BodyPartKillMessage asks for it, and takes along the wheel or antenna it carries once no
/// other part still holds it.
class VehiclePartCollision : public Engine::Component {
public:
    bool IsAlive = true;
    /// A wheel (a wheel-collider object whose first child is the wheel model) this part carries.
    Engine::Ref<Engine::GameObject> AttachedWheel;
    /// An antenna (an object with a box collider and a hinge joint) this part carries.
    Engine::Ref<Engine::GameObject> AttachedAntenna;
    float DeathWeight = 30;  // raised to body mass / part count when the vehicle is made; stored only

    static void Fields(Engine::FieldList<VehiclePartCollision> f) {
        f("IsAlive", &VehiclePartCollision::IsAlive);
        f("AttachedWheel", &VehiclePartCollision::AttachedWheel);
        f("AttachedAntenna", &VehiclePartCollision::AttachedAntenna);
        f("DeathWeight", &VehiclePartCollision::DeathWeight);
    }

    VehiclePartCollision() = default;
    VehiclePartCollision(const VehiclePartCollision& other)
        : Engine::Component(other),
          IsAlive(other.IsAlive),
          AttachedWheel(other.AttachedWheel),
          AttachedAntenna(other.AttachedAntenna),
          DeathWeight(other.DeathWeight) {}

    /// The animator state a naturally broken part flashes in; its clip calls FlashOn and FlashRestore.
    static constexpr const char* FlasherState = "Car Part Flasher";
    /// Name of the material value the flash drives.
    static constexpr const char* FlashAmount = "_FlashAmount";

    void handleGameMessage(const Messages::BodyPartKillMessage& message);
    /// Breaks the part on request (the flags say whether the removal is announced and shown).
    void KillPart(bool forceKill, bool sendMessage, bool displayMessage);
    Common::BodyPartKillType LastKillType() const { return _bodyPartKillType; }
    /// While running, the part's renderer shows the flash (FlashOn) or its own colours again.
    void FlashOn() { SetFlash(1); }
    void FlashRestore() { SetFlash(0); }
    /// Makes FlashOn and FlashRestore callable by name from clip events.
    static void RegisterOperations(Engine::NamedOperations& operations);

    void Start() override;
    void OnJointBreak(float breakForce) override;

private:
    void BreakOff(float breakForce);
    void SetFlash(float amount);
    /// Takes the part's fixed joint out at once; false when it has none (it broke already).
    bool RemoveJoint();
    void DetachWheel(Engine::GameObject& wheel);
    void DetachAntenna(Engine::GameObject& antenna);
    /// A broken-off part or wheel flies away: each axis drawn from ±PartKillForce × its mass.
    void Fling(Engine::Rigidbody& body, bool withTorque);
    /// Runs one step of a detachment; an error is reported and the next step still runs.
    template <class Step>
    void Guarded(const char* where, Step step);
    /// How many parts under this part's parent carry the object named so (this one included).
    int HoldersOf(const Engine::GameObject& carried, bool wheel) const;

    Subscription _token;                     // released when the part goes
    Engine::Ref<Engine::Animator> animator;  // disabled until the part flashes
    bool _forceKill = false;
    bool _sendMessage = true;
    bool _displayMessage = true;
    bool _brokenOff = false;  // its joint broke or was removed: it breaks off only once
    Common::BodyPartKillType _bodyPartKillType = Common::BodyPartKillType::None;
};

}  // namespace Kestrane::Vehicle
