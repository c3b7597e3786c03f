/*
 * Equips the breakable parts of the loaded vehicle templates with physics, animation and collision
 * components and gives these their settings. SetupTemplates walks the templates and calls Setup on
 * each part; Setup fetches or adds the components through Ensure, keeps them in refs and hands
 * over to SetupDefaults. SetupDefaults reaches the components through those refs, so called before
 * Setup it changes nothing.
 */
#include "vehicle/VehiclePart.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "vehicle/VehiclePartCollision.h"

namespace Kestrane::Vehicle {

// Returns the component the object already has and adds one only when it has none, so a second
// Setup creates no duplicates.
template <class T>
T* VehiclePart::Ensure() {
    if (T* existing = gameObject().GetComponent<T>()) return existing;
    return gameObject().AddComponent<T>();
}

void VehiclePart::Setup() {
    _rigidBody = Engine::Ref<Engine::Rigidbody>(Ensure<Engine::Rigidbody>());
    _fixedJoint = Engine::Ref<Engine::FixedJoint>(Ensure<Engine::FixedJoint>());
    _boxCollider = Engine::Ref<Engine::BoxCollider>(Ensure<Engine::BoxCollider>());
    _animator = Engine::Ref<Engine::Animator>(Ensure<Engine::Animator>());
    _vehiclePartCollision = Engine::Ref<VehiclePartCollision>(Ensure<VehiclePartCollision>());
    // Must come last: it skips a component whose ref is still empty. It also overwrites the values
    // of a reused one, so a preset body ends with PartMass too.
    SetupDefaults();
}

void VehiclePart::SetupDefaults() {
    if (Engine::Rigidbody* body = _rigidBody.Get()) {
        body->SetMass(PartMass);
        body->SetDrag(PartDrag);
        body->SetAngularDrag(0.05f);
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
    }
    if (Engine::FixedJoint* joint = _fixedJoint.Get()) {
        joint->SetBreakForce(JointBreakForce);
        joint->SetBreakTorque(JointBreakTorque);
        joint->SetEnableCollision(true);
        Engine::Transform* parent = transform().Parent();
        // With no parent or grandparent this is null, and the joint gets no connected body.
        Engine::Transform* vehicle = parent ? parent->Parent() : nullptr;
        joint->SetConnectedBody(vehicle ? vehicle->gameObject().GetComponent<Engine::Rigidbody>() : nullptr);
    }
    if (Engine::Animator* animator = _animator.Get()) {
        // The flash runs in real time, so it finishes also in slow motion or a pause.
        animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
        animator->states = _runtimeAnimatorController;
    }
    if (Engine::BoxCollider* box = _boxCollider.Get()) {
        box->SetMaterial(VehiclePhysicsMaterial);
        box->SetIsTrigger(false);
        auto* filter = gameObject().GetComponent<Engine::MeshFilter>();
        // Without a mesh, or with one that has no vertices, the box keeps the center and size it
        // had.
        if (const Engine::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
            mesh && !mesh->vertices.empty()) {
            box->SetCenter(mesh->GetBounds().center);
            box->SetSize(mesh->GetBounds().Size());
        }
    }
}

void VehiclePart::SetupTemplates(Engine::TemplateLibrary& templates) {
    for (const std::string& name : templates.Names()) {
        Engine::GameObject* root = templates.Get(name);
        for (VehiclePart* part : root->GetComponentsInChildren<VehiclePart>(true)) part->Setup();
    }
}

}  // namespace Kestrane::Vehicle
