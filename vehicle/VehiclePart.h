#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial.h"

namespace Engine {
class Animator;
class BoxCollider;
class FixedJoint;
class Rigidbody;
class TemplateLibrary;
}  // namespace Engine

namespace Kestrane::Vehicle {

class VehiclePartCollision;

/// A template set-up step for one breakable part: gives it a body, a fixed joint to the vehicle's
/// body (on the part's grandparent, the vehicle root), a box collider (fitted to the mesh of its
/// MeshFilter, a 1 m cube without one), an animator for the flasher and its VehiclePartCollision,
/// all with the standard settings. It runs
/// on the vehicle templates when they are loaded (SetupTemplates) and does nothing during play.
class VehiclePart : public Engine::Component {
public:
    Engine::PhysicsMaterial VehiclePhysicsMaterial;  // the surface of the part's box collider
    float PartMass = 50;                             // kg
    float PartDrag = 0.1f;
    /// The states of the part's animator (the flasher: "Car Part Flasher").
    std::vector<Engine::AnimatorState> _runtimeAnimatorController;

    static void Fields(Engine::FieldList<VehiclePart> f) {
        f("VehiclePhysicsMaterial", &VehiclePart::VehiclePhysicsMaterial);
        f("PartMass", &VehiclePart::PartMass);
        f("PartDrag", &VehiclePart::PartDrag);
        f("_runtimeAnimatorController", &VehiclePart::_runtimeAnimatorController);
    }

    VehiclePart() = default;
    VehiclePart(const VehiclePart& other)
        : Engine::Component(other),
          VehiclePhysicsMaterial(other.VehiclePhysicsMaterial),
          PartMass(other.PartMass),
          PartDrag(other.PartDrag),
          _runtimeAnimatorController(other._runtimeAnimatorController) {}

    /// Gives the part one body, fixed joint, box collider and VehiclePartCollision (reusing those
    /// it already has, so the data may preset the carried wheel or antenna), then SetupDefaults().
    void Setup();
    void SetupDefaults();

    /// Runs Setup() on every part of every template of the library.
    static void SetupTemplates(Engine::TemplateLibrary& templates);

    static constexpr float JointBreakForce = 180000;   // N
    static constexpr float JointBreakTorque = 125000;  // N m

private:
    template <class T>
    T* Ensure();

    Engine::Ref<Engine::Rigidbody> _rigidBody;
    Engine::Ref<Engine::FixedJoint> _fixedJoint;
    Engine::Ref<Engine::BoxCollider> _boxCollider;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<VehiclePartCollision> _vehiclePartCollision;
};

}  // namespace Kestrane::Vehicle
